#pragma once

#include "platform/uefi/udp4.h"
#include "update/net/network_instance.h"

// Datagrams to and from one peer. Each transfer waits ten seconds at most.
class UDP4_PACK {
 public:
  EFI_STATUS Open(const NetStation& station, const EFI_IPv4_ADDRESS& peer, UINT16 port);
  EFI_STATUS Transmit(Bytes datagram);
  EFI_STATUS Receive(PoolBuffer& datagram);

 private:
  using Token = Completion<EFI_UDP4_COMPLETION_TOKEN>;

  EFI_STATUS CreateTokens();
  EFI_STATUS Await(Token& token);

  EFI_UDP4_SESSION_DATA mSession{};
  Token mTransmit;
  Token mReceive;
  NetworkInstance<EFI_UDP4_PROTOCOL> mUdp;
};
