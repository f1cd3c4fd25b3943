#pragma once

#include <array>

#include "platform/uefi/tcp4.h"
#include "update/net/network_instance.h"

// One connection to a server. After any failure, abort it or connect again.
class TCP4_PACK {
 public:
  // What one receive asks for at most.
  static constexpr UINTN kFragmentSize = 4096;

  // Aborts the connection before.
  EFI_STATUS Connect(const NetStation& station, const EFI_IPv4_ADDRESS& server, UINT16 port);
  // Does not wait for the text to leave.
  EFI_STATUS Transmit(std::string text);
  // Whatever comes next, into `room` when it is given and else into a buffer of the session's own that is good until
  // the next call. `meanwhile`, if any, runs during the wait. Until it succeeds the driver may still write into `room`,
  // so after a failure abort the connection before `room` goes.
  EFI_STATUS Receive(Bytes& chunk, void (*meanwhile)(), MutableBytes room = {});
  EFI_STATUS Close();
  void Abort() { Ignore(mTcp.Close()); }

  bool Connected() const { return static_cast<bool>(mTcp); }

 private:
  EFI_STATUS CreateTokens();

  std::string mOutgoing;
  std::array<UINT8, kFragmentSize> mIncoming;
  EFI_TCP4_TRANSMIT_DATA mTxData{};
  EFI_TCP4_RECEIVE_DATA mRxData{};
  Completion<> mConnect;
  Completion<EFI_TCP4_IO_TOKEN> mTransmit;
  Completion<EFI_TCP4_IO_TOKEN> mReceive;
  Completion<EFI_TCP4_CLOSE_TOKEN> mClose;
  NetworkInstance<EFI_TCP4_PROTOCOL> mTcp;
};
