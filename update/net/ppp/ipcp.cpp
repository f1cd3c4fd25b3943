#include "update/net/ppp/ipcp.h"

using enum PPP_STATE;

IPCP_SERVICE::Wish* IPCP_SERVICE::WishFor(const PppOption& option) {
  for (Wish* wish : {&mIpAddress, &mPrimaryDns, &mSecondaryDns}) {
    if (wish->Option == option.Type && option.Value.size() == sizeof(wish->Address)) return wish;
  }
  return nullptr;
}

ByteWriter IPCP_SERVICE::RequestOptions() const {
  ByteWriter options;
  for (const Wish& wish : {mIpAddress, mPrimaryDns, mSecondaryDns}) {
    if (wish.Requested) AppendOption(options, wish.Option, BytesOf(wish.Address));
  }
  return options;
}

void IPCP_SERVICE::Begin() {
  mOutput.SendProtocol = PppProtocol::Ipcp;
  mOutput.RequestLength = PppPacket::kHeaderSize + RequestOptions().Size();
  SendRequest();
}

bool IPCP_SERVICE::SendRequest() {
  mRequestedAddress = mIpAddress.Address;
  mOutput.Request(PppProtocol::Ipcp, kConfigureRequest, RequestOptions().View(), mOutput.RequestLength);
  return true;
}

// We ask for the peer's own address next, which draws a Nak with the one to use.
bool IPCP_SERVICE::AnswerRequest(const PppPacket& request, const PppOptions& options) {
  ByteWriter rejects;
  for (const PppOption& option : options) {
    Wish* wish = WishFor(option);
    const auto address = ReadAt<EFI_IPv4_ADDRESS>(option.Value, 0);
    if (wish != nullptr && address != EFI_IPv4_ADDRESS{}) {
      wish->Address = address;
    } else if (wish != &mIpAddress) {
      rejects.Append(option.Whole);
    }
  }
  return AckUnless(request, kConfigureReject, rejects);
}

void IPCP_SERVICE::ReceiveNak(const PppPacket& nak, const PppOptions& options) {
  ByteWriter rejects;
  for (const PppOption& option : options) {
    if (Wish* wish = WishFor(option)) {
      wish->Address = ReadAt<EFI_IPv4_ADDRESS>(option.Value, 0);
    } else {
      rejects.Append(option.Whole);
    }
  }
  if (rejects.Size() != 0) Answer(nak, kConfigureReject, rejects.View());
  if (rejects.Size() == 0 || State == Opened) Renegotiate();
}

void IPCP_SERVICE::ReceiveReject(const PppOptions& options) {
  bool addressRefused = false;
  for (const PppOption& option : options) {
    Wish* wish = WishFor(option);
    addressRefused |= wish == &mIpAddress;
    if (wish != nullptr && wish != &mIpAddress) wish->Requested = false;
  }
  if (!addressRefused) return State == Stopping ? End(Stopped) : Renegotiate();
  if (State == Opened) return Terminate();
  if (State != Stopping) End(Stopped);
}

void IPCP_SERVICE::ReceiveOther(const PppPacket& packet) {
  if (State != Stopping || packet.Code != kEchoReply) RejectCode(packet);
}
