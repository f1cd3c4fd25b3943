#include "gui/toolkit/timer_service.h"

#include "gui/toolkit/clock.h"
#include "gui/toolkit/view.h"

CObjectTimer::~CObjectTimer() {
  if (IsRunning()) TimerServiceRemoveTimer(*this);
}

CWidgetTimer::CWidgetTimer()
    : CObjectTimer([this] {
        if (Target) Target->OnTimer(Argument);
      }) {}

void CTimerService::Add(CObjectTimer& timer, UINT32 ticks) {
  Remove(timer);
  if (ticks == 0) return;
  // Ticks that passed with nobody waiting for them are not owed to the newcomer.
  if (mTimers.IsEmpty()) mLastTick = GetMilliseconds();
  timer.mReload = timer.mCountdown = ticks;
  mTimers.Add(timer);
}

void CTimerService::Remove(CObjectTimer& timer) {
  timer.mReload = 0;
  mTimers.Remove(timer);
}

// A timer's function may run a modal loop, and so come back in here: each tick is accounted for before it runs.
void CTimerService::CatchUp() {
  if (mTimers.IsEmpty()) return;
  const UINT64 now = GetMilliseconds();
  while (mLastTick + TIMER_SERVICE_TICK_MS <= now) {
    mLastTick += TIMER_SERVICE_TICK_MS;
    Tick();
  }
}

void CTimerService::Tick() {
  mTimers.ForEach([](CObjectTimer& timer) {
    if (--timer.mCountdown != 0) return;
    timer.mCountdown = timer.mReload;
    const std::function<void()> onExpiry = timer.mOnExpiry;  // it may destroy its timer
    onExpiry();
  });
}

CTimerService& GetTimerService() {
  static CTimerService service;
  return service;
}

void TimerServiceAddObjectTimer(CObjectTimer& timer, UINT32 ticks) { GetTimerService().Add(timer, ticks); }

void TimerServiceAddWidgetTimer(CWidgetTimer& timer, CView& view, UINT32 ticks, UINT32 argument) {
  timer.Target = &view;
  timer.Argument = argument;
  GetTimerService().Add(timer, ticks);
}

void TimerServiceRemoveTimer(CObjectTimer& timer) { GetTimerService().Remove(timer); }
