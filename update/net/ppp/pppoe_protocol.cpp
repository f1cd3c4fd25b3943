#include "platform/uefi/managed_network.h"
#include "update/net/network_instance.h"
#include "update/net/ppp/pppoe_link.h"

using Mnp = EFI_MANAGED_NETWORK_PROTOCOL;

// Runs a link on a managed-network instance. Frames and ticks arrive at callback priority, so whoever else touches the
// link raises to that.
class PPPOE_SERVICE final : EthernetPort {
 public:
  EFI_STATUS Open(EFI_HANDLE image, EFI_HANDLE controller, const PPPOE_CONFIG& config);
  EFI_STATUS Discovery();
  EFI_STATUS Session(EFI_IPv4_ADDRESS& station, EFI_IPv4_ADDRESS& dnsServer);
  EFI_STATUS Stop();

 private:
  struct Transmission {
    SecretBytes Frame;
    EFI_MANAGED_NETWORK_TRANSMIT_DATA Data{};
    Completion<EFI_MANAGED_NETWORK_COMPLETION_TOKEN> Token;
  };

  void Send(SecretBytes frame) override;
  EFI_STATUS Filter(UINT16 etherType) override;

  EFI_STATUS StartDiscovery();
  EFI_STATUS PostReceive();
  void FrameReceived();
  EFI_STATUS Init_MnpConfig() const;

  // Waits for the link to get that far, or to fail.
  template <typename Condition>
  EFI_STATUS AwaitLink(UINT64 limit, Condition reached) {
    return WaitUntil(limit, [&] {
      const RaisedTpl quiet(TPL_CALLBACK);
      return reached() || mLink->Result() != PPPOE_RESULT::None;
    });
  }

  EFI_HANDLE mImage = nullptr;
  UINT16 mMediaHeaderSize = 0;
  std::optional<PppoeLink> mLink;
  Event mTimer;
  Event mReceived;
  EFI_MANAGED_NETWORK_COMPLETION_TOKEN mReceive{};
  std::vector<std::unique_ptr<Transmission>> mTransmissions;
  NetworkInstance<Mnp> mMnp;
};

namespace {

constexpr UINT64 kTickPeriod = Milliseconds(500);
// Both stages give up on silence by themselves; this is for a concentrator that keeps answering to no purpose.
constexpr UINT64 kLongestDiscovery = Seconds(10);
// We repeat nothing in a session, but the concentrator does, commonly every three seconds.
constexpr UINT64 kLongestNegotiation = Seconds(15);

std::unique_ptr<PPPOE_SERVICE> gService;
PPPOE_SESSION_DATA gSessionData;

EFI_STATUS SessionFailure(PPPOE_RESULT result) {
  switch (result) {
    case PPPOE_RESULT::PAP_FAIL: return Reported(EFI_INVALID_PARAMETER, u"PAP_FAIL");
    case PPPOE_RESULT::CHAP_FAIL: return Reported(EFI_INVALID_PARAMETER, u"CHAP_FAIL");
    case PPPOE_RESULT::LCP_FAIL: return Reported(EFI_UNSUPPORTED, u"LCP_FAIL");
    case PPPOE_RESULT::IPCP_FAIL: return Reported(EFI_UNSUPPORTED, u"IPCP_FAIL");
    default: return Reported(EFI_UNSUPPORTED, u"DISCOVERY_FAIL");
  }
}

}  // namespace

EFI_STATUS PPPOE_SERVICE::Open(EFI_HANDLE image, EFI_HANDLE controller, const PPPOE_CONFIG& config) {
  if (std::max(config.Login_Name.size(), config.Login_Password.size()) > config.kLongestLogin)
    return EFI_BAD_BUFFER_SIZE;
  EFI_SIMPLE_NETWORK_MODE mode{};
  RETURN_IF_ERROR(Reported(mMnp.Open(image, controller), u"Open Mnp Protocol Fail= %r"));
  RETURN_IF_ERROR(Reported(Filter(kPppoeDiscovery), u"Include Mnp Configuration Table Fail = %r"));
  RETURN_IF_ERROR(Reported(mMnp.Call(&Mnp::GetModeData, nullptr, &mode), u"Get Underlayer Mode(SnpMode) Fail = %r"));
  mImage = image;
  mMediaHeaderSize = mode.MediaHeaderSize;
  mLink.emplace(static_cast<EthernetPort&>(*this), ReadAt<MacAddress>(mode.CurrentAddress.Addr, 0), config);
  return Reported(mTimer.StartTimer(TimerPeriodic, kTickPeriod, [this] { mLink->Tick(); }), u"Set Timer Error, %r");
}

EFI_STATUS PPPOE_SERVICE::Filter(UINT16 etherType) {
  const EFI_MANAGED_NETWORK_CONFIG_DATA config{.ProtocolTypeFilter = etherType,
                                               .EnableUnicastReceive = true,
                                               .EnableBroadcastReceive = true,
                                               .FlushQueuesOnReset = true};
  return mMnp.Call(&Mnp::Configure, &config);
}

void PPPOE_SERVICE::Send(SecretBytes frame) {
  std::erase_if(mTransmissions, [](const auto& earlier) { return earlier->Token.Done(); });
  auto transmission = std::make_unique<Transmission>();
  const UINT32 size = frame.size();
  transmission->Frame = std::move(frame);
  transmission->Data = {.DataLength = size - mMediaHeaderSize,
                        .HeaderLength = mMediaHeaderSize,
                        .FragmentCount = 1,
                        .FragmentTable = {{size, transmission->Frame.data()}}};
  transmission->Token.TxData = &transmission->Data;
  if (EFI_ERROR(Reported(transmission->Token.Create(), u"Create Event Fail"))) return;
  if (EFI_ERROR(Reported(mMnp.Call(&Mnp::Transmit, transmission->Token.Arm()), u"Mnp Transmit Fail"))) return;
  mTransmissions.push_back(std::move(transmission));
}

EFI_STATUS PPPOE_SERVICE::PostReceive() {
  mReceive = {{mReceived.Get(), EFI_NOT_READY}, {nullptr}};
  return mMnp.Call(&Mnp::Receive, &mReceive);
}

void PPPOE_SERVICE::FrameReceived() {
  const EFI_MANAGED_NETWORK_RECEIVE_DATA* data = mReceive.RxData;
  if (EFI_ERROR(mReceive.Status) || data == nullptr)
    return ReportDebugMessage(u"Mnp error, Status=%r.", mReceive.Status);
  // A copy, because the link may reconfigure the instance, which takes its buffers back.
  ByteWriter frame;
  frame.Append({static_cast<const UINT8*>(data->MediaHeader), data->HeaderLength});
  frame.Append({static_cast<const UINT8*>(data->PacketData), data->DataLength});
  Ignore(gBootServices->SignalEvent(data->RecycleEvent));
  mLink->Receive(frame.View());
  Ignore(Reported(PostReceive(), u"Mnp error, Status=%r."));
}

EFI_STATUS PPPOE_SERVICE::StartDiscovery() {
  const RaisedTpl quiet(TPL_CALLBACK);
  if (!mLink) return EFI_NOT_STARTED;
  if (mReceived) return Reported(EFI_ALREADY_STARTED, u"EFI ALREADY STARTED");
  RETURN_IF_ERROR(mReceived.Create([this] { FrameReceived(); }));
  RETURN_IF_ERROR(PostReceive());
  mLink->StartDiscovery();
  return EFI_SUCCESS;
}

EFI_STATUS PPPOE_SERVICE::Discovery() {
  RETURN_IF_ERROR(StartDiscovery());
  const auto granted = [this] { return mLink->State() == PPPOE_STATE::SESSION; };
  Ignore(AwaitLink(kLongestDiscovery, granted));
  const RaisedTpl quiet(TPL_CALLBACK);
  if (granted()) return EFI_SUCCESS;
  mLink->Terminate();
  return Reported(EFI_UNSUPPORTED, u"Discovery fail");
}

EFI_STATUS PPPOE_SERVICE::Session(EFI_IPv4_ADDRESS& station, EFI_IPv4_ADDRESS& dnsServer) {
  if (!mLink || mLink->State() != PPPOE_STATE::SESSION) return EFI_NOT_READY;
  PPP_CONTEXT& ppp = mLink->Ppp();
  {
    const RaisedTpl quiet(TPL_CALLBACK);
    ppp.Start();
  }
  RETURN_IF_ERROR(Reported(AwaitLink(kLongestNegotiation, [&ppp] { return ppp.Up(); }), u"Session = %r"));
  if (mLink->Result() != PPPOE_RESULT::None) return SessionFailure(mLink->Result());
  station = ppp.Ipcp().StationAddress();
  dnsServer = ppp.Ipcp().DnsServer();
  return Reported(Init_MnpConfig(), u"Init_MnpConfig = %r");
}

// The platform may have installed the record itself.
EFI_STATUS PPPOE_SERVICE::Init_MnpConfig() const {
  auto* record = LocateProtocol<PPPOE_SESSION_DATA>();
  if (record == nullptr) {
    EFI_HANDLE handle = mImage;
    record = &gSessionData;
    RETURN_IF_ERROR(InstallProtocol(handle, *record));
  }
  const PPPOE_SERVER_RECORD& server = mLink->Server();
  CopyBytes(record->ClientAddress, server.Client);
  CopyBytes(record->ServerAddress, server.Concentrator);
  record->EtherType = kPppoeSession;
  record->VersionType = kPppoeVersionType;
  record->Code = static_cast<UINT8>(PppoeCode::SessionData);
  record->SessionId = __builtin_bswap16(server.SessionId);
  record->Protocol = static_cast<UINT16>(PppProtocol::Ipv4);
  record->Valid = true;
  return EFI_SUCCESS;
}

EFI_STATUS PPPOE_SERVICE::Stop() {
  const RaisedTpl quiet(TPL_CALLBACK);
  if (!mLink) return EFI_SUCCESS;
  if (auto* record = LocateProtocol<PPPOE_SESSION_DATA>()) record->Valid = false;
  const EFI_STATUS status = Reported(Filter(kPppoeDiscovery), u"Change Discovery Mode = %r");
  mLink->Terminate();
  if (mReceived) Ignore(mMnp.Call(&Mnp::Cancel, &mReceive));
  Ignore(mMnp.Close());
  mTimer.Close();
  mReceived.Close();
  mTransmissions.clear();
  mLink.reset();
  return status;
}

namespace {

EFI_STATUS EFIAPI DeviceHandle(NetPppoeProtocol*, UINTN* count, EFI_HANDLE** handles) {
  return Reported(LocateControllers<Mnp>(count, handles), u"Error: Locate Handle Buffer = %r");
}

EFI_STATUS EFIAPI PPPOE_Stop(NetPppoeProtocol*, PPPOE_SERVICE* service) {
  return service != nullptr ? service->Stop() : EFI_SUCCESS;
}

EFI_STATUS EFIAPI PPPOEInit(NetPppoeProtocol* self, EFI_HANDLE controller, PPPOE_SERVICE** service,
                            const PPPOE_CONFIG* config) {
  Ignore(PPPOE_Stop(self, gService.get()));
  *service = nullptr;
  if (controller == nullptr) return EFI_ABORTED;
  auto fresh = std::make_unique<PPPOE_SERVICE>();
  RETURN_IF_ERROR(Reported(fresh->Open(self->ImageHandle, controller, *config), u"PPPOE Environment Init Fail = %r"));
  gService = std::move(fresh);
  *service = gService.get();
  return EFI_SUCCESS;
}

EFI_STATUS EFIAPI Discovery(NetPppoeProtocol*, PPPOE_SERVICE* service) { return service->Discovery(); }

EFI_STATUS EFIAPI Session(NetPppoeProtocol*, PPPOE_SERVICE* service, EFI_IPv4_ADDRESS* station,
                          EFI_IPv4_ADDRESS* dnsServer) {
  return service->Session(*station, *dnsServer);
}

}  // namespace

NetPppoeProtocol gNetPppoeProtocol{nullptr, nullptr, DeviceHandle, PPPOEInit, Discovery, Session, PPPOE_Stop};
