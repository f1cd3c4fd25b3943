#pragma once

#include <functional>

#include "host/network/cable.h"

// A PPPoE access concentrator that leads one client through discovery, LCP, the login and IPCP. It shares no code with
// the driver's.
class Concentrator {
 public:
  enum class Login { None, Pap, Chap };

  static constexpr UINT16 kSessionId = 0x1234;
  static constexpr EFI_IPv4_ADDRESS kClientAddress{10, 1, 2, 3};
  static constexpr EFI_IPv4_ADDRESS kDnsServer{10, 1, 0, 53};

  std::vector<host::Packet> Answer(Bytes frame);

  Login Asks = Login::Pap;
  std::string Account = "alice@example.net";
  std::string Password = "open-sesame";
  std::string Cookie = "crumbs";
  // Sees each frame before it is sent. It may change it, or empty it to lose it.
  std::function<void(host::Packet& frame)> Tamper;
  // Whether to end the session with a PADT right after sending that frame, as one whose pppd ended does. It then
  // answers nothing but a new discovery.
  std::function<bool(Bytes frame)> HangsUpAfter;

  // Whether IPCP has agreed on an address, and no PADT has come since.
  bool Online = false;
  std::vector<host::Packet> Heard;

 private:
  host::Packet Frame(UINT8 code, UINT16 session, Bytes payload) const;
  void Send(UINT8 code, Bytes payload);
  void SendPpp(UINT16 protocol, UINT8 code, UINT8 identifier, Bytes data);
  void AnswerDiscovery(UINT8 code, Bytes tags);
  void AnswerPpp(UINT16 protocol, UINT8 code, UINT8 identifier, Bytes data);
  void AnswerLcp(UINT8 code, UINT8 identifier, Bytes options);
  void AnswerIpcpRequest(UINT8 identifier, Bytes options);
  void Judge(UINT16 protocol, UINT8 identifier, bool right);
  void OpenIpcp();
  host::Packet ChapResponse(UINT8 identifier) const;

  host::Packet mClient;
  std::vector<host::Packet> mAnswers;
  bool mHungUp = false;
};
