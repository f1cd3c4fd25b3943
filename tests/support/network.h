#pragma once

#include <map>

#include "host/network/card.h"
#include "tests/support/concentrator.h"

// An archive of that one member, as `zip` makes it.
std::vector<UINT8> MakeZip(const std::string& name, Bytes contents);

// The network around a Machine: a router with DHCP and DNS, a PPPoE concentrator, and far away the fallback resolver
// and the update server. Only packets with sound addresses and routes get through. Declare it after the machine.
class Network : public host::Cable {
 public:
  static constexpr EFI_IPv4_ADDRESS kRouter{192, 168, 1, 1};
  static constexpr EFI_IPv4_ADDRESS kLeased{192, 168, 1, 100};
  static constexpr EFI_IPv4_ADDRESS kSubnetMask{255, 255, 255, 0};
  static constexpr EFI_IPv4_ADDRESS kServer{203, 0, 113, 80};

  // Gives the machine a controller until the next power cycle. The board counts those it finds in PrepareBoard.
  host::NetworkCard& AddCard(bool pluggedIn = true) {
    return mCards.emplace_back(pluggedIn ? this : nullptr, mCards.size());
  }
  void Serve(const std::string& path, Bytes contents);

  bool GivesLeases = true;
  bool AnswersDns = true;
  bool AcceptsConnections = true;
  // Each sees what is about to be sent, and may spoil it.
  std::function<void(host::Packet& answer)> TamperWithDns;
  std::function<void(Reply& reply)> TamperWithHttp;
  Concentrator Pppoe;

  host::Packet DhcpOptions;
  // Each as "name@resolver".
  std::vector<std::string> Lookups;
  std::vector<std::string> Requests;
  int Connections = 0;

 private:
  std::optional<Lease> OfferLease(Bytes options) override;
  host::Packet AnswerDatagram(const host::Journey& journey, Bytes query) override;
  EFI_STATUS AcceptConnection(const host::Journey& journey) override;
  Reply AnswerRequest(const host::Journey& journey, std::string_view request) override;
  std::vector<host::Packet> AnswerFrame(Bytes frame) override { return Pppoe.Answer(frame); }

  bool Carries(const host::Journey& journey) const;

  std::list<host::NetworkCard> mCards;
  // Each file's whole response.
  std::map<std::string, std::shared_ptr<const std::string>> mFiles;
};
