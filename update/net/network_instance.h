// What every user of the platform's network protocols needs: an instance, its tokens, and a bounded wait for them.
#pragma once

#include "base/event.h"
#include "base/protocols.h"
#include "platform/runtime/processor.h"
#include "update/net/addresses.h"
#include "update/net/diagnostics.h"

template <typename Protocol>
EFI_STATUS LocateControllers(UINTN* count, EFI_HANDLE** handles) {
  return gBootServices->LocateHandleBuffer(ByProtocol, &Protocol::kServiceBindingGuid, nullptr, count, handles);
}

// A child of the protocol's service binding. The driver may touch the tokens it was given until this is closed, so
// declare it after them.
template <typename Protocol>
class NetworkInstance {
 public:
  NetworkInstance() = default;
  NetworkInstance(const NetworkInstance&) = delete;
  ~NetworkInstance() { Ignore(Close()); }

  EFI_STATUS Open(EFI_HANDLE image, EFI_HANDLE controller) {
    Ignore(Close());
    mImage = image;
    mBinding = HandleProtocol<EFI_SERVICE_BINDING_PROTOCOL>(controller, Protocol::kServiceBindingGuid);
    if (mBinding == nullptr) return EFI_UNSUPPORTED;
    RETURN_IF_ERROR(mBinding->CreateChild(mBinding, &mChild));
    if (mChild == nullptr) return EFI_LOAD_ERROR;
    void* interface = nullptr;
    RETURN_IF_ERROR(
        gBootServices->OpenProtocol(mChild, &Protocol::kGuid, &interface, image, mChild, EFI_OPEN_PROTOCOL_BY_DRIVER));
    mProtocol = static_cast<Protocol*>(interface);
    return mProtocol != nullptr ? EFI_SUCCESS : EFI_LOAD_ERROR;
  }

  EFI_STATUS Close() {
    if (std::exchange(mProtocol, nullptr) != nullptr) {
      // Unconfiguring takes back whatever tokens are still posted.
      auto* protocol = HandleProtocol<Protocol>(mChild);
      Ignore(protocol->Configure(protocol, nullptr));
      Ignore(gBootServices->CloseProtocol(mChild, &Protocol::kGuid, mImage, mChild));
    }
    return mChild != nullptr ? mBinding->DestroyChild(mBinding, std::exchange(mChild, nullptr)) : EFI_SUCCESS;
  }

  // A route without a gateway is the stack's own already.
  EFI_STATUS AddRoutes(const NET_ROUTE_TABLE& table) const {
    for (const NET_ROUTE& route : table.Routes) {
      if (route.GatewayAddress == EFI_IPv4_ADDRESS{}) continue;
      RETURN_IF_ERROR(Call(&Protocol::Routes, false, &route.SubnetAddress, &route.SubnetMask, &route.GatewayAddress));
    }
    return EFI_SUCCESS;
  }

  template <typename Service, typename... Arguments>
  EFI_STATUS Call(Service Protocol::*service, Arguments... arguments) const {
    return (mProtocol->*service)(mProtocol, arguments...);
  }

  explicit operator bool() const { return mProtocol != nullptr; }

 private:
  EFI_HANDLE mImage = nullptr;
  EFI_SERVICE_BINDING_PROTOCOL* mBinding = nullptr;
  EFI_HANDLE mChild = nullptr;
  Protocol* mProtocol = nullptr;
};

// A completion token whose event only notes that it was signalled.
template <typename Token = EFI_NETWORK_COMPLETION_TOKEN>
class Completion : public Token {
 public:
  Completion() : Token{} {}
  Completion(const Completion&) = delete;

  EFI_STATUS Create() {
    RETURN_IF_ERROR(mEvent.Create([this] { mDone = true; }));
    this->Event = mEvent.Get();
    this->Status = EFI_NOT_STARTED;
    return EFI_SUCCESS;
  }

  // Readies the token for the call that it is passed to.
  Token* Arm() {
    mDone = false;
    this->Status = EFI_NOT_READY;
    return this;
  }

  bool Done() const { return mDone; }

 private:
  ::Event mEvent;
  volatile bool mDone = false;
};

// Asks `done` again and again, for so long at most.
template <typename Condition>
EFI_STATUS WaitUntil(UINT64 limit, Condition done) {
  if (done()) return EFI_SUCCESS;
  Event timer;
  RETURN_IF_ERROR(Reported(timer.StartTimer(TimerRelative, limit), u"Create Time Event fail = %r"));
  for (; !done(); CpuPause()) {
    if (timer.Fired()) return EFI_TIMEOUT;
  }
  return EFI_SUCCESS;
}

// Polls the instance until the token is complete, and gives the token's status. After EFI_TIMEOUT it is still posted.
template <typename Protocol, typename Token>
EFI_STATUS AwaitToken(const NetworkInstance<Protocol>& instance, const Completion<Token>& token, UINT64 limit,
                      void (*meanwhile)() = nullptr) {
  RETURN_IF_ERROR(WaitUntil(limit, [&] {
    if (meanwhile != nullptr) meanwhile();
    if (!token.Done()) Ignore(instance.Call(&Protocol::Poll));
    return token.Done();
  }));
  return token.Status;
}

// Our end of a UDP or TCP session.
struct NetStation {
  EFI_HANDLE Image = nullptr;
  EFI_IPv4_ADDRESS Address{};
  EFI_IPv4_ADDRESS SubnetMask{};
  EFI_HANDLE Controller = nullptr;
  NET_ROUTE_TABLE Routes;

  EFI_STATUS Attach(EFI_HANDLE controller, const NET_ROUTE_TABLE* routes) {
    Controller = controller;
    Routes = routes != nullptr ? *routes : NET_ROUTE_TABLE{};
    return controller != nullptr ? EFI_SUCCESS : EFI_ABORTED;
  }
};
