/*
 * Simulates UEFI events, timers and priority levels on a clock that advances only through Pass.
 * Expired timers and signals go through Mark, which queues notifications, and Dispatch runs those
 * above the current level. Waiting, checking in vain and stalling all lead to Pass, so polling
 * loops let timers fire. An event handle is the address of its record in mEvents.
 */
#include "host/events.h"

#include <algorithm>

namespace host {

using namespace std::chrono_literals;

Events::Events(EFI_BOOT_SERVICES& services, std::function<void()> afterTimePassed)
    : mAfterTimePassed(std::move(afterTimePassed)) {
  services.RaiseTPL = Service<&Events::RaiseTPL>::Call;
  services.RestoreTPL = Service<&Events::RestoreTPL>::Call;
  services.CreateEvent = Service<&Events::CreateEvent>::Call;
  services.CreateEventEx = Service<&Events::CreateEventEx>::Call;
  services.SetTimer = Service<&Events::SetTimer>::Call;
  services.WaitForEvent = Service<&Events::WaitForEvent>::Call;
  services.SignalEvent = Service<&Events::SignalEvent>::Call;
  services.CloseEvent = Service<&Events::CloseEvent>::Call;
  services.CheckEvent = Service<&Events::CheckEvent>::Call;
  services.Stall = Service<&Events::Stall>::Call;
}

void Events::Pass(Duration duration) {
  constexpr Duration kTimerTick = 10ms;
  mClockReads = 0;
  // Time moves in steps of at most 10 ms: 25 ms pass as 10, 10 and 5. A notification may itself
  // stall and carry mNow past the end, which ends this loop too.
  for (const Duration end = mNow + duration; mNow < end;) {
    mNow = std::min(end, mNow + kTimerTick);
    for (Record& event : mEvents) {
      if (!event.Due || *event.Due > mNow) continue;
      // Missed periods merge into one signal. With a period of 3 ms due at 3 and the time now 10,
      // the next is due at 10, not 6, and fires on the following step.
      event.Due = event.Period != 0ns ? std::optional(std::max(*event.Due + event.Period, mNow)) : std::nullopt;
      Mark(event);
    }
    // Runs after the loop over mEvents, because a notification may close events and so remove
    // records.
    Dispatch();
    mAfterTimePassed();
  }
}

Duration Events::ReadClock() {
  constexpr UINTN kReadsOfABusyWait = 1000;
  // A caller that only rereads the clock would wait forever, so the 1000th read since time last
  // passed costs a millisecond. Pass resets the count.
  if (++mClockReads == kReadsOfABusyWait) Poll();
  return mNow;
}

Events::Record& Events::Find(EFI_EVENT event) const {
  Require(std::ranges::any_of(mEvents, [event](const Record& record) { return &record == event; }),
          "an event is used only while it is open");
  return *static_cast<Record*>(event);
}

void Events::Mark(Record& event) {
  // Queued only when the flag changes, so signalling twice before the dispatch notifies once.
  if (!event.Signalled && (event.Type & EVT_NOTIFY_SIGNAL) != 0) mQueued.push_back(&event);
  event.Signalled = true;
}

void Events::Dispatch() {
  for (;;) {
    // max_element returns the first of equals, so notifications of one level run in the order they
    // were queued.
    const auto next = std::ranges::max_element(mQueued, {}, &Record::Level);
    if (next == mQueued.end() || (*next)->Level <= mLevel) return;
    Record& event = **next;
    mQueued.erase(next);
    // Cleared before the call, so the function can signal its own event again. The record is not
    // used after the call, since the function may close it.
    if ((event.Type & EVT_NOTIFY_SIGNAL) != 0) event.Signalled = false;
    const EFI_TPL interrupted = std::exchange(mLevel, event.Level);
    event.Notify(&event, event.Context);
    mLevel = interrupted;
  }
}

EFI_TPL Events::RaiseTPL(EFI_TPL level) {
  Require(level >= mLevel, "RaiseTPL does not lower the level");
  return std::exchange(mLevel, level);
}

void Events::RestoreTPL(EFI_TPL level) {
  Require(level <= mLevel, "RestoreTPL does not raise the level");
  mLevel = level;
  // Notifications held back by the higher level run here.
  Dispatch();
}

EFI_STATUS Events::CreateEvent(UINT32 type, EFI_TPL level, EFI_EVENT_NOTIFY notify, void* context, EFI_EVENT* event) {
  return CreateEventEx(type, level, notify, context, nullptr, event);
}

EFI_STATUS Events::CreateEventEx(UINT32 type, EFI_TPL level, EFI_EVENT_NOTIFY notify, void* context,
                                 const EFI_GUID* group, EFI_EVENT* event) {
  const bool notifies = (type & (EVT_NOTIFY_SIGNAL | EVT_NOTIFY_WAIT)) != 0;
  if (notifies && (notify == nullptr || (level != TPL_CALLBACK && level != TPL_NOTIFY))) return EFI_INVALID_PARAMETER;
  *event = &mEvents.emplace_back(Record{type, level, notify, context, group ? std::optional(*group) : std::nullopt});
  return EFI_SUCCESS;
}

EFI_STATUS Events::SetTimer(EFI_EVENT handle, EFI_TIMER_DELAY kind, UINT64 time) {
  Record& event = Find(handle);
  if ((event.Type & EVT_TIMER) == 0) return EFI_INVALID_PARAMETER;
  // The unit is 100 ns. Zero counts as one unit, so a periodic timer set to 0 fires at each step
  // of Pass.
  const Duration delay = std::max<UINT64>(time, 1) * 100ns;
  event.Due = kind != TimerCancel ? std::optional(mNow + delay) : std::nullopt;
  event.Period = kind == TimerPeriodic ? delay : 0ns;
  return EFI_SUCCESS;
}

EFI_STATUS Events::TakeSignal(Record& event) {
  if ((event.Type & EVT_NOTIFY_SIGNAL) != 0) return EFI_INVALID_PARAMETER;
  // The notification function of such an event checks its condition and signals the event if it
  // holds. It may still be queued from an earlier check at a high level, hence the count.
  if (!event.Signalled && (event.Type & EVT_NOTIFY_WAIT) != 0) {
    if (std::ranges::count(mQueued, &event) == 0) mQueued.push_back(&event);
    Dispatch();
  }
  return std::exchange(event.Signalled, false) ? EFI_SUCCESS : EFI_NOT_READY;
}

EFI_STATUS Events::WaitForEvent(UINTN count, EFI_EVENT* events, UINTN* index) {
  if (mLevel != TPL_APPLICATION) return EFI_UNSUPPORTED;
  for (;; Poll()) {
    for (*index = 0; *index < count; ++*index) {
      // An error also ends the wait, and *index then names the event that caused it.
      if (const EFI_STATUS status = TakeSignal(Find(events[*index])); status != EFI_NOT_READY) return status;
    }
  }
}

EFI_STATUS Events::CheckEvent(EFI_EVENT event) {
  const EFI_STATUS status = TakeSignal(Find(event));
  // A signal that arrives during this poll is reported by the next call.
  if (status == EFI_NOT_READY) Poll();
  return status;
}

void Events::SignalGroup(const EFI_GUID& group) {
  for (Record& member : mEvents) {
    if (member.Group == group) Mark(member);
  }
  Dispatch();
}

EFI_STATUS Events::SignalEvent(EFI_EVENT handle) {
  Record& event = Find(handle);
  Mark(event);
  event.Group ? SignalGroup(EFI_GUID(*event.Group)) : Dispatch();
  return EFI_SUCCESS;
}

EFI_STATUS Events::CloseEvent(EFI_EVENT handle) {
  // The order matters: the callbacks need the record alive, and the queue must drop its pointer
  // before the record is destroyed.
  for (const auto& forget : Find(handle).Closing) forget();
  mQueued.remove(&Find(handle));
  mEvents.remove_if([handle](const Record& event) { return &event == handle; });
  return EFI_SUCCESS;
}

EFI_STATUS Events::Stall(UINTN microseconds) {
  Pass(std::chrono::microseconds(microseconds));
  return EFI_SUCCESS;
}

}  // namespace host
