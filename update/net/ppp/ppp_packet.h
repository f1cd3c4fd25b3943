// The packets of PPP's control and authentication protocols (RFC 1661).
#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "base/byte_reader.h"
#include "base/byte_writer.h"

enum class PppProtocol : UINT16 { Ipv4 = 0x0021, Ipcp = 0x8021, Lcp = 0xC021, Pap = 0xC023, Chap = 0xC223 };

// The largest packet that PPPoE carries.
inline constexpr UINT16 kPppMru = 1492;

struct PppPacket {
  static constexpr UINTN kHeaderSize = 4;

  // Nothing when the length is impossible.
  static std::optional<PppPacket> Parse(Bytes bytes);

  UINT8 Code;
  UINT8 Identifier;
  Bytes Data;
  Bytes Whole;
};

struct PppOption {
  static constexpr UINTN kHeaderSize = 2;

  UINT8 Type;
  Bytes Value;
  Bytes Whole;
};
using PppOptions = std::vector<PppOption>;

// Nothing when an option is shorter than its header or runs past the end.
std::optional<PppOptions> ParseOptions(Bytes data);
void AppendOption(ByteWriter& options, UINT8 type, Bytes value);

// The way out for the packets of one link.
class PppOutput {
 public:
  // It is given the protocol field and the packet.
  using Sink = std::function<void(Bytes payload)>;

  explicit PppOutput(Sink sink) : mSink(std::move(sink)) {}

  // Under a new identifier. Zeroes follow a packet that is shorter than `paddedTo`.
  void Request(PppProtocol protocol, UINT8 code, Bytes data, UINTN paddedTo = 0) const;
  // A packet beyond the MRU is not sent.
  void Send(PppProtocol protocol, UINT8 code, UINT8 identifier, Bytes data, UINTN paddedTo = 0) const;
  // For a Code-Reject or Protocol-Reject, which quotes only as much as fits.
  void Quote(PppProtocol protocol, UINT8 code, UINT8 identifier, Bytes quoted) const;

  // The protocol whose turn it is, and the size that its requests are padded to. A Terminate-Request takes both,
  // whoever sends it.
  PppProtocol SendProtocol = PppProtocol::Lcp;
  UINTN RequestLength = kLcpRequestLength;

 private:
  // LCP asks for the MRU and a magic number.
  static constexpr UINTN kLcpRequestLength =
      PppPacket::kHeaderSize + 2 * PppOption::kHeaderSize + sizeof(UINT16) + sizeof(UINT32);

  Sink mSink;
};
