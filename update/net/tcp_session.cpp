#include "update/net/tcp_session.h"

namespace {

using Tcp = EFI_TCP4_PROTOCOL;

constexpr EFI_TCP4_OPTION kOptions{.ReceiveBufferSize = 0xFFFF,
                                   .SendBufferSize = 0xFFFF,
                                   .MaxSynBackLog = 5,
                                   .ConnectionTimeout = 15,
                                   .DataRetries = 12,
                                   .FinTimeout = 2,
                                   .TimeWaitTimeout = 1,
                                   .KeepAliveProbes = 6,
                                   .KeepAliveTime = 7200,
                                   .KeepAliveInterval = 30,
                                   .EnableNagle = true};

// Longer than the driver's own limit on connecting, so that its verdict comes first.
constexpr UINT64 kLongestSilence = Seconds(20);

}  // namespace

EFI_STATUS TCP4_PACK::CreateTokens() {
  RETURN_IF_ERROR(mConnect.Create());
  RETURN_IF_ERROR(mTransmit.Create());
  RETURN_IF_ERROR(mReceive.Create());
  return mClose.Create();
}

EFI_STATUS TCP4_PACK::Connect(const NetStation& station, const EFI_IPv4_ADDRESS& server, UINT16 port) {
  const EFI_TCP4_CONFIG_DATA config{.TimeToLive = 128,
                                    .AccessPoint = {.StationAddress = station.Address,
                                                    .SubnetMask = station.SubnetMask,
                                                    .RemoteAddress = server,
                                                    .RemotePort = port,
                                                    .ActiveFlag = true},
                                    .ControlOption = &kOptions};
  Abort();
  RETURN_IF_ERROR(Reported(CreateTokens(), u"Initialize Instance Data Fail"));
  RETURN_IF_ERROR(Reported(mTcp.Open(station.Image, station.Controller), u"Open Tcp4 Protocol Fail"));
  RETURN_IF_ERROR(Reported(mTcp.Call(&Tcp::Configure, &config), u"TCP Configure Fail"));
  RETURN_IF_ERROR(Reported(mTcp.AddRoutes(station.Routes), u"TCP Add Route Fail, Status = %r"));
  RETURN_IF_ERROR(Reported(mTcp.Call(&Tcp::Connect, mConnect.Arm()), u"Connect to Server Fail"));
  return Reported(AwaitToken(mTcp, mConnect, kLongestSilence), u"Connect to Flag Fail=%r");
}

EFI_STATUS TCP4_PACK::Transmit(std::string text) {
  // The driver still reads the text before.
  if (mTransmit.Status == EFI_NOT_READY) return EFI_ACCESS_DENIED;
  mOutgoing = std::move(text);
  const UINT32 size = mOutgoing.size();
  mTxData = {.Push = true, .DataLength = size, .FragmentCount = 1, .FragmentTable = {{size, mOutgoing.data()}}};
  mTransmit.TxData = &mTxData;
  const EFI_STATUS status = mTcp.Call(&Tcp::Transmit, mTransmit.Arm());
  ReportDebugMessage(u"HttpTransmit Status = %r", status);
  return !EFI_ERROR(status) && mTransmit.Done() ? mTransmit.Status : status;
}

EFI_STATUS TCP4_PACK::Receive(Bytes& chunk, void (*meanwhile)(), MutableBytes room) {
  if (room.empty()) room = mIncoming;
  const auto size = static_cast<UINT32>(std::min(room.size(), kFragmentSize));
  mRxData = {.DataLength = size, .FragmentCount = 1, .FragmentTable = {{size, room.data()}}};
  mReceive.RxData = &mRxData;
  RETURN_IF_ERROR(mTcp.Call(&Tcp::Receive, mReceive.Arm()));
  RETURN_IF_ERROR(AwaitToken(mTcp, mReceive, kLongestSilence, meanwhile));
  chunk = {room.data(), std::min(mRxData.DataLength, size)};
  return EFI_SUCCESS;
}

EFI_STATUS TCP4_PACK::Close() {
  if (!Connected()) return EFI_NOT_STARTED;
  RETURN_IF_ERROR(mTcp.Call(&Tcp::Close, mClose.Arm()));
  RETURN_IF_ERROR(AwaitToken(mTcp, mClose, kLongestSilence));
  return mTcp.Close();
}
