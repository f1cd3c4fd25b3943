#pragma once

#include <chrono>
#include <functional>
#include <list>
#include <optional>

#include "host/service.h"
#include "platform/uefi/services.h"

namespace host {

using Duration = std::chrono::nanoseconds;

// Events, timers, priority levels and the simulated time behind them. Time passes only inside calls that wait or poll.
class Events : public Single<Events> {
 public:
  // `afterTimePassed` is where whoever runs the machine can take control.
  Events(EFI_BOOT_SERVICES& services, std::function<void()> afterTimePassed);

  Duration Now() const { return mNow; }
  void Pass(Duration duration);
  // What a fruitless poll of a device costs.
  void Poll() { Pass(std::chrono::milliseconds(1)); }
  // The time for a caller who reads a clock. It moves on only for one who does nothing else.
  Duration ReadClock();

  EFI_TPL Level() const { return mLevel; }
  UINTN OpenEvents() const { return mEvents.size(); }
  // For those who would otherwise signal the event after its end.
  void OnClose(EFI_EVENT event, std::function<void()> forget) { Find(event).Closing.push_back(std::move(forget)); }
  void SignalGroup(const EFI_GUID& group);

 private:
  struct Record {
    UINT32 Type;
    EFI_TPL Level;
    EFI_EVENT_NOTIFY Notify;
    void* Context;
    std::optional<EFI_GUID> Group;
    std::optional<Duration> Due;
    Duration Period{};
    bool Signalled = false;
    std::list<std::function<void()>> Closing;
  };

  EFI_TPL RaiseTPL(EFI_TPL level);
  void RestoreTPL(EFI_TPL level);
  EFI_STATUS CreateEvent(UINT32 type, EFI_TPL, EFI_EVENT_NOTIFY, void* context, EFI_EVENT*);
  EFI_STATUS CreateEventEx(UINT32 type, EFI_TPL, EFI_EVENT_NOTIFY, void* context, const EFI_GUID* group, EFI_EVENT*);
  EFI_STATUS SetTimer(EFI_EVENT, EFI_TIMER_DELAY, UINT64 time);
  EFI_STATUS WaitForEvent(UINTN count, EFI_EVENT* events, UINTN* index);
  EFI_STATUS SignalEvent(EFI_EVENT);
  EFI_STATUS CloseEvent(EFI_EVENT);
  EFI_STATUS CheckEvent(EFI_EVENT);
  EFI_STATUS Stall(UINTN microseconds);

  Record& Find(EFI_EVENT event) const;
  void Mark(Record& event);
  EFI_STATUS TakeSignal(Record& event);
  void Dispatch();

  std::function<void()> mAfterTimePassed;
  std::list<Record> mEvents;
  std::list<Record*> mQueued;
  EFI_TPL mLevel = TPL_APPLICATION;
  Duration mNow{};
  UINTN mClockReads = 0;
};

}  // namespace host
