// PPP over Ethernet as it is on the wire (RFC 2516).
#pragma once

#include <array>
#include <optional>
#include <vector>

#include "base/byte_writer.h"

using MacAddress = std::array<UINT8, 6>;
inline constexpr MacAddress kBroadcastMac = {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};

inline constexpr UINT16 kPppoeDiscovery = 0x8863;
inline constexpr UINT16 kPppoeSession = 0x8864;
inline constexpr UINT8 kPppoeVersionType = 0x11;

enum class PppoeCode : UINT8 { SessionData = 0, Pado = 0x07, Padi = 0x09, Padr = 0x19, Pads = 0x65, Padt = 0xA7 };

// Whether the Ethernet frame has either of the two ether types.
bool IsPppoeFrame(Bytes bytes);

struct PPPOE_FRAME {
  // From the Ethernet header on. The payload points into the bytes.
  static std::optional<PPPOE_FRAME> Parse(Bytes bytes);
  SecretBytes Serialize() const;

  MacAddress Destination;
  MacAddress Source;
  UINT16 EtherType;
  PppoeCode Code;
  UINT16 SessionId;
  Bytes Payload;
};

enum class PppoeTag : UINT16 {
  EndOfList = 0,
  ServiceName = 0x0101,
  AcName,
  HostUniq,
  AcCookie,
  ServiceNameError = 0x0201,
  AcSystemError,
  GenericError,
};

struct PPPOE_TAG {
  PppoeTag Type;
  Bytes Value;
};

class PppoeTags {
 public:
  // Nothing unless the tags fill the payload exactly, or up to an End-Of-List.
  static std::optional<PppoeTags> Parse(Bytes payload);

  std::optional<Bytes> Last(PppoeTag type) const;
  bool Has(PppoeTag type, Bytes value) const;
  bool HasError() const;

 private:
  std::vector<PPPOE_TAG> mTags;
};

// A tag that does not fit into a discovery frame is left out.
void PPPOE_AddTag(ByteWriter& payload, PppoeTag type, Bytes value);
