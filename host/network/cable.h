#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/bytes.h"
#include "platform/uefi/network.h"

namespace host {

using Packet = std::vector<UINT8>;

// How an IP packet leaves the machine.
struct Journey {
  EFI_IPv4_ADDRESS From;
  EFI_IPv4_ADDRESS To;
  UINT16 Port;
  // The gateway, or the destination itself.
  EFI_IPv4_ADDRESS NextHop;
  // While the driver publishes a PPPoE session, IP goes through that instead.
  std::optional<UINT16> PppoeSession;
};

// All that lies beyond a network card. The host has no IP stack: what is sent arrives whole, and is answered at once.
class Cable {
 public:
  struct Lease {
    EFI_IPv4_ADDRESS Address, SubnetMask, Router;
  };
  struct Reply {
    std::string Text;
    // What a receive gets once the text is read; success keeps the connection.
    EFI_STATUS Ending = EFI_SUCCESS;
    // In place of the text, one that the cable gives every time it is asked, and so does not copy for each.
    std::shared_ptr<const std::string> Kept;

    std::string_view Sent() const { return Kept ? std::string_view(*Kept) : Text; }
  };

  virtual std::optional<Lease> OfferLease(Bytes options) = 0;
  // Empty for silence.
  virtual Packet AnswerDatagram(const Journey& journey, Bytes datagram) = 0;
  virtual EFI_STATUS AcceptConnection(const Journey& journey) = 0;
  virtual Reply AnswerRequest(const Journey& journey, std::string_view request) = 0;
  virtual std::vector<Packet> AnswerFrame(Bytes frame) = 0;

 protected:
  ~Cable() = default;
};

}  // namespace host
