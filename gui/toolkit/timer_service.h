#pragma once

#include <functional>

#include "gui/toolkit/slot_list.h"
#include "gui/toolkit/weak_view.h"
#include "platform/uefi/types.h"

inline constexpr UINT32 TIMER_SERVICE_TICK_MS = 100;

// Calls its function every so many ticks, from TimerServiceAddObjectTimer until it is removed or ends.
class CObjectTimer {
 public:
  explicit CObjectTimer(std::function<void()> onExpiry) : mOnExpiry(std::move(onExpiry)) {}
  CObjectTimer(const CObjectTimer&) = delete;
  CObjectTimer& operator=(const CObjectTimer&) = delete;
  ~CObjectTimer();

  bool IsRunning() const { return mReload != 0; }

 private:
  friend class CTimerService;

  std::function<void()> mOnExpiry;
  UINT32 mReload = 0;
  UINT32 mCountdown = 0;
};

// Calls OnTimer of its target. It runs on in silence when the target is destroyed.
struct CWidgetTimer : CObjectTimer {
  CWidgetTimer();

  WeakView Target;  // may be changed while the timer runs
  UINT32 Argument = 0;
};

class CTimerService {
 public:
  void Add(CObjectTimer& timer, UINT32 ticks);
  void Remove(CObjectTimer& timer);
  // Runs the ticks that have come due, all of them if the loop was held up.
  void CatchUp();

 private:
  void Tick();

  SlotList<CObjectTimer> mTimers;
  UINT64 mLastTick = 0;
};

CTimerService& GetTimerService();

// Adding a timer again starts it afresh. With 0 ticks it never fires.
void TimerServiceAddObjectTimer(CObjectTimer& timer, UINT32 ticks);
void TimerServiceAddWidgetTimer(CWidgetTimer& timer, CView& view, UINT32 ticks, UINT32 argument = 0);
void TimerServiceRemoveTimer(CObjectTimer& timer);
