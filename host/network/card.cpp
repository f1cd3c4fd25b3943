#include "host/network/card.h"

#include <bit>
#include <deque>

#include "base/byte_reader.h"
#include "base/byte_writer.h"
#include "base/event.h"
#include "base/protocols.h"
#include "platform/uefi/dhcp4.h"
#include "platform/uefi/managed_network.h"
#include "platform/uefi/tcp4.h"
#include "platform/uefi/udp4.h"

namespace host {

struct NetworkCard::Instance {
  explicit Instance(NetworkCard& card) : Card(card) {}
  virtual ~Instance() = default;
  virtual void Deliver() = 0;
  // Not left to the destructor, which may run after the power has gone.
  virtual void End() {}

  NetworkCard& Card;
};

namespace {

using Instance = NetworkCard::Instance;

template <typename Token>
EFI_STATUS Complete(Token*& posted, EFI_STATUS status) {
  Token* token = std::exchange(posted, nullptr);
  if (token == nullptr) return EFI_NOT_FOUND;
  token->Status = status;
  return gBootServices->SignalEvent(token->Event);
}

Bytes BytesIn(const EFI_NETWORK_FRAGMENT_DATA& fragment) {
  return {static_cast<const UINT8*>(fragment.FragmentBuffer), fragment.FragmentLength};
}

// A received packet that is out on loan until its event is signalled.
struct Loan {
  Loan() { Ignore(gBootServices->CreateEvent(EVT_NOTIFY_SIGNAL, TPL_NOTIFY, TakeBack, this, &Recycle)); }
  static void EFIAPI TakeBack(EFI_EVENT, void* loan) { static_cast<Loan*>(loan)->Contents = Packet(); }
  void Lend(std::deque<Packet>& queue) {
    Require(Contents.empty(), "a received packet is recycled");
    Contents = std::move(queue.front());
    queue.pop_front();
  }

  Packet Contents;
  EFI_EVENT Recycle = nullptr;
};

struct Mnp : Instance, EFI_MANAGED_NETWORK_PROTOCOL {
  using Protocol = EFI_MANAGED_NETWORK_PROTOCOL;
  using Token = EFI_MANAGED_NETWORK_COMPLETION_TOKEN;
  static constexpr UINT32 kHeaderSize = 14, kShortestFrame = 60, kLongestFrame = 1514;

  explicit Mnp(NetworkCard& card)
      : Instance(card),
        Protocol{.GetModeData = Member<&Mnp::Describe, Protocol>::Call,
                 .Configure = Member<&Mnp::Set, Protocol>::Call,
                 .Transmit = Member<&Mnp::Send, Protocol>::Call,
                 .Receive = Member<&Mnp::Post, Protocol>::Call,
                 .Cancel = Member<&Mnp::Withdraw, Protocol>::Call} {}

  EFI_STATUS Describe(EFI_MANAGED_NETWORK_CONFIG_DATA*, EFI_SIMPLE_NETWORK_MODE* mode) {
    *mode = {.MediaHeaderSize = kHeaderSize};
    CopyBytes(mode->CurrentAddress.Addr, Card.Mac);
    return EFI_SUCCESS;
  }
  EFI_STATUS Set(const EFI_MANAGED_NETWORK_CONFIG_DATA* config) {
    Filter = config != nullptr ? std::optional(config->ProtocolTypeFilter) : std::nullopt;
    if (config == nullptr) Ignore(Withdraw(nullptr));
    return EFI_SUCCESS;
  }
  // A filter of 0 lets every type through; an instance without a configuration, none.
  bool Passes(const Packet& frame) const {
    return Filter && (*Filter == 0 || __builtin_bswap16(ReadAt<UINT16>(frame, 12)) == *Filter);
  }
  EFI_STATUS Send(Token* token) {
    const Bytes frame = BytesIn(token->TxData->FragmentTable[0]);
    Require(frame.size() == token->TxData->HeaderLength + token->TxData->DataLength, "a frame's lengths add up");
    if (frame.size() > kLongestFrame) return EFI_INVALID_PARAMETER;
    if (Card.Wire != nullptr) std::ranges::move(Card.Wire->AnswerFrame(frame), std::back_inserter(Arriving));
    return Complete(token, EFI_SUCCESS);
  }
  EFI_STATUS Post(Token* token) { return std::exchange(Posted, token) == nullptr ? EFI_SUCCESS : EFI_ACCESS_DENIED; }
  EFI_STATUS Withdraw(Token*) { return Complete(Posted, EFI_ABORTED); }

  void Deliver() override {
    while (!Arriving.empty() && !Passes(Arriving.front())) Arriving.pop_front();
    if (Posted == nullptr || Arriving.empty()) return;
    Lent.Lend(Arriving);
    Packet& frame = Lent.Contents;
    frame.resize(std::max<UINTN>(frame.size(), kShortestFrame));
    Data = {.RecycleEvent = Lent.Recycle,
            .HeaderLength = kHeaderSize,
            .DataLength = static_cast<UINT32>(frame.size() - kHeaderSize),
            .MediaHeader = frame.data(),
            .PacketData = frame.data() + kHeaderSize};
    Posted->RxData = &Data;
    Ignore(Complete(Posted, EFI_SUCCESS));
  }
  void End() override { Ignore(gBootServices->CloseEvent(Lent.Recycle)); }

  std::optional<UINT16> Filter;
  std::deque<Packet> Arriving;
  Token* Posted = nullptr;
  Loan Lent;
  EFI_MANAGED_NETWORK_RECEIVE_DATA Data{};
};

struct Dhcp : Instance, EFI_DHCP4_PROTOCOL {
  using Protocol = EFI_DHCP4_PROTOCOL;

  explicit Dhcp(NetworkCard& card)
      : Instance(card),
        Protocol{.GetModeData = Member<&Dhcp::Describe, Protocol>::Call,
                 .Configure = Member<&Dhcp::Set, Protocol>::Call,
                 .Start = Member<&Dhcp::Begin, Protocol>::Call,
                 .Stop = Member<&Dhcp::GiveUp, Protocol>::Call} {}

  EFI_STATUS Describe(EFI_DHCP4_MODE_DATA* mode) {
    const Cable::Lease lease = Card.Lease.value_or(Cable::Lease{});
    *mode = {.State = Card.Lease ? Dhcp4Bound : Dhcp4Stopped,
             .ClientAddress = lease.Address,
             .RouterAddress = lease.Router,
             .SubnetMask = lease.SubnetMask};
    return EFI_SUCCESS;
  }
  EFI_STATUS Set(const EFI_DHCP4_CONFIG_DATA* config) {
    if (config == nullptr) return EFI_SUCCESS;
    for (const UINT8* option : std::span(config->OptionList, config->OptionCount))
      Options.Append({option, option[1] + 2U});
    return EFI_SUCCESS;
  }
  EFI_STATUS Begin(EFI_EVENT done) { return Done = done, EFI_SUCCESS; }
  EFI_STATUS GiveUp() { return Done = nullptr, EFI_SUCCESS; }

  void Deliver() override {
    if (Done == nullptr || Card.Wire == nullptr) return;
    Card.Lease = Card.Wire->OfferLease(Options.View());
    if (Card.Lease) Ignore(gBootServices->SignalEvent(std::exchange(Done, nullptr)));
  }

  ByteWriter Options;
  EFI_EVENT Done = nullptr;
};

// What UDP and TCP share.
struct Socket : Instance {
  using Instance::Instance;

  // Nothing when there is no way.
  std::optional<Journey> Way() const {
    Journey journey = Ends;
    const auto* session = LocateProtocol<PPPOE_SESSION_DATA>();
    if (session != nullptr && session->Valid && SameBytes(session->ClientAddress, Card.Mac)) {
      journey.PppoeSession = __builtin_bswap16(session->SessionId);
      return journey;
    }
    const auto bits = [](const EFI_IPv4_ADDRESS& address) { return std::bit_cast<UINT32>(address); };
    journey.NextHop = ((bits(Ends.From) ^ bits(Ends.To)) & bits(Mask)) == 0 ? Ends.To : Gateway;
    return bits(journey.NextHop) != 0 ? std::optional(journey) : std::nullopt;
  }

  Journey Ends{};
  EFI_IPv4_ADDRESS Mask{};
  EFI_IPv4_ADDRESS Gateway{};
};

struct Udp : Socket, EFI_UDP4_PROTOCOL {
  using Protocol = EFI_UDP4_PROTOCOL;
  using Token = EFI_UDP4_COMPLETION_TOKEN;
  static constexpr UINT16 kStationPort = 1025;

  explicit Udp(NetworkCard& card)
      : Socket(card),
        Protocol{.GetModeData = Member<&Udp::Describe, Protocol>::Call,
                 .Configure = Member<&Udp::Set, Protocol>::Call,
                 .Routes = Member<&Udp::AddRoute, Protocol>::Call,
                 .Transmit = Member<&Udp::Send, Protocol>::Call,
                 .Receive = Member<&Udp::Post, Protocol>::Call,
                 .Cancel = Member<&Udp::Withdraw, Protocol>::Call,
                 .Poll = Member<&Udp::Look, Protocol>::Call} {}

  EFI_STATUS Describe(EFI_UDP4_CONFIG_DATA* config, void*, void*, void*) {
    return config->StationPort = kStationPort, EFI_SUCCESS;
  }
  EFI_STATUS Set(const EFI_UDP4_CONFIG_DATA* config) {
    if (config == nullptr) return Ignore(Withdraw(nullptr)), EFI_SUCCESS;
    Ends = {config->StationAddress, config->RemoteAddress, config->RemotePort};
    Mask = config->SubnetMask;
    return EFI_SUCCESS;
  }
  EFI_STATUS AddRoute(BOOLEAN, Address, Address, Address gateway) { return Gateway = *gateway, EFI_SUCCESS; }
  EFI_STATUS Send(Token* token) {
    Require(token->TxData->UdpSessionData->SourcePort == kStationPort, "a datagram leaves from its station's port");
    const auto journey = Way();
    if (!journey) return EFI_NOT_FOUND;
    const Bytes datagram = BytesIn(token->TxData->FragmentTable[0]);
    Packet answer = Card.Wire != nullptr ? Card.Wire->AnswerDatagram(*journey, datagram) : Packet();
    if (!answer.empty()) Arriving.push_back(std::move(answer));
    return Complete(token, EFI_SUCCESS);
  }
  EFI_STATUS Post(Token* token) { return std::exchange(Posted, token) == nullptr ? EFI_SUCCESS : EFI_ACCESS_DENIED; }
  EFI_STATUS Withdraw(Token*) { return Complete(Posted, EFI_ABORTED); }
  EFI_STATUS Look() { return Deliver(), EFI_SUCCESS; }

  void Deliver() override {
    if (Posted == nullptr || Arriving.empty()) return;
    Lent.Lend(Arriving);
    const UINT32 size = Lent.Contents.size();
    Data = {.RecycleSignal = Lent.Recycle,
            .DataLength = size,
            .FragmentCount = 1,
            .FragmentTable = {{size, Lent.Contents.data()}}};
    Posted->RxData = &Data;
    Ignore(Complete(Posted, EFI_SUCCESS));
  }
  void End() override { Ignore(gBootServices->CloseEvent(Lent.Recycle)); }

  std::deque<Packet> Arriving;
  Token* Posted = nullptr;
  Loan Lent;
  EFI_UDP4_RECEIVE_DATA Data{};
};

struct Tcp : Socket, EFI_TCP4_PROTOCOL {
  using Protocol = EFI_TCP4_PROTOCOL;
  using Token = EFI_TCP4_IO_TOKEN;

  explicit Tcp(NetworkCard& card)
      : Socket(card),
        Protocol{.Configure = Member<&Tcp::Set, Protocol>::Call,
                 .Routes = Member<&Tcp::AddRoute, Protocol>::Call,
                 .Connect = Member<&Tcp::Open, Protocol>::Call,
                 .Transmit = Member<&Tcp::Send, Protocol>::Call,
                 .Receive = Member<&Tcp::Post, Protocol>::Call,
                 .Close = Member<&Tcp::Finish, Protocol>::Call,
                 .Poll = Member<&Tcp::Look, Protocol>::Call} {}

  EFI_STATUS Set(const EFI_TCP4_CONFIG_DATA* config) {
    if (config == nullptr) return Ignore(Complete(Posted, EFI_ABORTED)), EFI_SUCCESS;
    const EFI_TCP4_ACCESS_POINT& point = config->AccessPoint;
    Ends = {point.StationAddress, point.RemoteAddress, point.RemotePort};
    Mask = point.SubnetMask;
    return EFI_SUCCESS;
  }
  EFI_STATUS AddRoute(BOOLEAN, Address, Address, Address gateway) { return Gateway = *gateway, EFI_SUCCESS; }
  EFI_STATUS Open(EFI_NETWORK_COMPLETION_TOKEN* token) {
    const auto journey = Way();
    return Complete(token, journey && Card.Wire != nullptr ? Card.Wire->AcceptConnection(*journey) : EFI_TIMEOUT);
  }
  EFI_STATUS Send(Token* token) {
    const Bytes request = BytesIn(token->TxData->FragmentTable[0]);
    if (const auto journey = Way(); journey && Card.Wire != nullptr && Reply.Ending == EFI_SUCCESS) {
      Require(Consumed == Reply.Sent().size(), "a response is read before the next request");
      Reply = Card.Wire->AnswerRequest(*journey, std::string(request.begin(), request.end()));
      Arrived = Consumed = 0;
    }
    return Complete(token, EFI_SUCCESS);
  }
  EFI_STATUS Post(Token* token) {
    if (std::exchange(Posted, token) != nullptr) return EFI_ACCESS_DENIED;
    return Deliver(), EFI_SUCCESS;
  }
  EFI_STATUS Finish(EFI_TCP4_CLOSE_TOKEN* token) { return Complete(token, EFI_SUCCESS); }
  EFI_STATUS Look() {
    if (Card.Wire != nullptr) Arrived += std::min(Card.BytesPerPoll, Reply.Sent().size() - Arrived);
    return Deliver(), EFI_SUCCESS;
  }

  void Deliver() override {
    if (Posted == nullptr) return;
    if (Consumed == Reply.Sent().size() && Reply.Ending != EFI_SUCCESS) return Ignore(Complete(Posted, Reply.Ending));
    if (Consumed == Arrived) return;
    EFI_NETWORK_FRAGMENT_DATA& room = Posted->RxData->FragmentTable[0];
    const Bytes waiting = ElementBytes(Reply.Sent()).first(Arrived).subspan(Consumed);
    room.FragmentLength = CopyBytes({static_cast<UINT8*>(room.FragmentBuffer), room.FragmentLength}, waiting);
    Consumed += Posted->RxData->DataLength = room.FragmentLength;
    Ignore(Complete(Posted, EFI_SUCCESS));
  }

  Cable::Reply Reply;
  UINTN Arrived = 0;
  UINTN Consumed = 0;
  Token* Posted = nullptr;
};

}  // namespace

class NetworkCard::Binding : public EFI_SERVICE_BINDING_PROTOCOL {
 public:
  template <typename Driver>
  Binding(NetworkCard& card, std::type_identity<Driver>)
      : EFI_SERVICE_BINDING_PROTOCOL{Member<&Binding::Create<Driver>, EFI_SERVICE_BINDING_PROTOCOL>::Call,
                                     Member<&Binding::Destroy<Driver>, EFI_SERVICE_BINDING_PROTOCOL>::Call},
        mCard(card) {
    Ignore(InstallProtocol(card.Handle, Driver::kServiceBindingGuid, static_cast<EFI_SERVICE_BINDING_PROTOCOL*>(this)));
  }

  std::list<std::unique_ptr<Instance>> Children;

 private:
  template <typename Driver>
  EFI_STATUS Create(EFI_HANDLE* handle) {
    auto child = std::make_unique<Driver>(mCard);
    RETURN_IF_ERROR(InstallProtocol<typename Driver::Protocol>(*handle, *child));
    Children.push_back(std::move(child));
    return EFI_SUCCESS;
  }

  template <typename Driver>
  EFI_STATUS Destroy(EFI_HANDLE handle) {
    auto* child = static_cast<Driver*>(HandleProtocol<typename Driver::Protocol>(handle));
    RETURN_IF_ERROR(UninstallProtocol<typename Driver::Protocol>(handle, *child));
    child->End();
    Children.remove_if([child](const auto& candidate) { return candidate.get() == child; });
    return EFI_SUCCESS;
  }

  NetworkCard& mCard;
};

NetworkCard::NetworkCard(Cable* cable, UINT8 number) : Wire(cable), Mac{0x02, 'V', 'E', 'L', 'K', number} {
  mBindings.emplace_back(*this, std::type_identity<Mnp>());
  mBindings.emplace_back(*this, std::type_identity<Dhcp>());
  mBindings.emplace_back(*this, std::type_identity<Udp>());
  mBindings.emplace_back(*this, std::type_identity<Tcp>());

  EFI_EVENT timer = nullptr;
  Ignore(gBootServices->CreateEvent(EVT_TIMER | EVT_NOTIFY_SIGNAL, TPL_CALLBACK, PollInBackground, this, &timer));
  Ignore(gBootServices->SetTimer(timer, TimerPeriodic, Milliseconds(10)));
}

NetworkCard::~NetworkCard() = default;

void EFIAPI NetworkCard::PollInBackground(EFI_EVENT, void* card) {
  for (const Binding& binding : static_cast<NetworkCard*>(card)->mBindings) {
    for (const auto& child : binding.Children) child->Deliver();
  }
}

UINTN NetworkCard::Instances() const {
  UINTN count = 0;
  for (const Binding& binding : mBindings) count += binding.Children.size();
  return count;
}

}  // namespace host
