#pragma once

#include <functional>
#include <memory>

#include "platform/uefi/services.h"

// Timer periods, in the firmware's units of 100 ns.
constexpr UINT64 Milliseconds(UINT64 count) { return count * 10'000; }
constexpr UINT64 Seconds(UINT64 count) { return Milliseconds(count * 1000); }

// A UEFI event that is closed with its owner. Starting it again closes what it was before.
class Event {
 public:
  using Handler = std::function<void()>;

  // Without a handler, the timer is one to poll with Fired() or to wait for.
  EFI_STATUS StartTimer(EFI_TIMER_DELAY kind, UINT64 period, Handler handler = {}, EFI_TPL level = TPL_CALLBACK);
  // The handler runs whenever the protocol is installed.
  EFI_STATUS WatchProtocol(const EFI_GUID& protocol, Handler handler);
  EFI_STATUS JoinGroup(const EFI_GUID& group, Handler handler);
  // An event for a driver to signal, as in a completion token.
  EFI_STATUS Create(Handler handler = {}, EFI_TPL level = TPL_CALLBACK);

  // A handler may close or restart its own event.
  void Close() { mState.reset(); }
  void Signal() const;
  // Whether an event without a handler was signalled since the last call.
  bool Fired() const;
  // Of a protocol watch: the next handle on which the protocol has arrived, or null.
  EFI_HANDLE NextArrival() const;

  EFI_EVENT Get() const { return mState ? mState->Handle : nullptr; }
  explicit operator bool() const { return mState != nullptr; }

 private:
  struct State {
    ~State();

    Handler OnSignal;
    EFI_EVENT Handle = nullptr;
    void* Registration = nullptr;
  };

  static void EFIAPI Notify(EFI_EVENT, void* state);
  EFI_STATUS Open(UINT32 type, Handler handler, EFI_TPL level, const EFI_GUID* group = nullptr);
  EFI_STATUS CloseOnError(EFI_STATUS status);

  std::unique_ptr<State> mState;
};

void SignalEventGroup(const EFI_GUID& group);

class RaisedTpl {
 public:
  explicit RaisedTpl(EFI_TPL level) : mPrevious(gBootServices->RaiseTPL(level)) {}
  RaisedTpl(const RaisedTpl&) = delete;
  ~RaisedTpl() { gBootServices->RestoreTPL(mPrevious); }

 private:
  EFI_TPL mPrevious;
};

// Drops to application level from whatever level the caller had, and returns that level.
EFI_TPL DropToApplicationTpl();

// The same for one scope.
class ApplicationTpl {
 public:
  ApplicationTpl() : mPrevious(DropToApplicationTpl()) {}
  ApplicationTpl(const ApplicationTpl&) = delete;
  ~ApplicationTpl() { gBootServices->RaiseTPL(mPrevious); }

 private:
  EFI_TPL mPrevious;
};
