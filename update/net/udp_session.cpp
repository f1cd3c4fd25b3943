#include "update/net/udp_session.h"

namespace {

using Udp = EFI_UDP4_PROTOCOL;

constexpr UINT64 kTimeLimit = Seconds(10);

}  // namespace

EFI_STATUS UDP4_PACK::CreateTokens() {
  RETURN_IF_ERROR(mTransmit.Create());
  return mReceive.Create();
}

EFI_STATUS UDP4_PACK::Open(const NetStation& station, const EFI_IPv4_ADDRESS& peer, UINT16 port) {
  EFI_UDP4_CONFIG_DATA config{.AcceptBroadcast = true,
                              .AllowDuplicatePort = true,
                              .TimeToLive = 64,
                              .StationAddress = station.Address,
                              .SubnetMask = station.SubnetMask,
                              .RemoteAddress = peer,
                              .RemotePort = port};
  RETURN_IF_ERROR(Reported(CreateTokens(), u"Initialize UDP4 Instance Data Fail"));
  RETURN_IF_ERROR(Reported(mUdp.Open(station.Image, station.Controller), u"Open Udp4 Protocol Fail"));
  RETURN_IF_ERROR(Reported(mUdp.Call(&Udp::Configure, &config), u"UDP Configure Fail"));
  RETURN_IF_ERROR(Reported(mUdp.AddRoutes(station.Routes), u"Udp Add Route Fail, Status = %r"));
  RETURN_IF_ERROR(mUdp.Call(&Udp::GetModeData, &config, nullptr, nullptr, nullptr));
  mSession = {station.Address, config.StationPort, peer, port};
  return EFI_SUCCESS;
}

EFI_STATUS UDP4_PACK::Await(Token& token) {
  const EFI_STATUS status = AwaitToken(mUdp, token, kTimeLimit);
  if (!token.Done()) Ignore(mUdp.Call(&Udp::Cancel, &token));
  return status;
}

EFI_STATUS UDP4_PACK::Transmit(Bytes datagram) {
  if (!mUdp) return EFI_NOT_STARTED;
  const UINT32 size = datagram.size();
  EFI_UDP4_TRANSMIT_DATA data{&mSession, nullptr, size, 1, {{size, const_cast<UINT8*>(datagram.data())}}};
  mTransmit.TxData = &data;
  RETURN_IF_ERROR(mUdp.Call(&Udp::Transmit, mTransmit.Arm()));
  return Await(mTransmit);
}

EFI_STATUS UDP4_PACK::Receive(PoolBuffer& datagram) {
  RETURN_IF_ERROR(Reported(mUdp.Call(&Udp::Receive, mReceive.Arm()), u"DNSReceive failed: %r"));
  RETURN_IF_ERROR(Await(mReceive));
  const EFI_UDP4_RECEIVE_DATA& data = *mReceive.RxData;
  const auto first = data.FragmentCount != 0 ? data.FragmentTable[0] : EFI_NETWORK_FRAGMENT_DATA{};
  datagram = PoolBuffer::CopyOf({static_cast<const UINT8*>(first.FragmentBuffer), first.FragmentLength});
  Ignore(gBootServices->SignalEvent(data.RecycleSignal));
  return datagram ? EFI_SUCCESS : EFI_OUT_OF_RESOURCES;
}
