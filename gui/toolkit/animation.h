#pragma once

#include <functional>

#include "gui/toolkit/slot_list.h"
#include "platform/uefi/types.h"

using EasingCurve = double (*)(double progress);

constexpr double EaseLinear(double progress) { return progress; }
constexpr double EaseOutQuad(double progress) { return progress * (2 - progress); }
constexpr double EaseInCubic(double progress) { return progress * progress * progress; }

// Truncated toward zero.
constexpr INT32 Interpolate(INT32 from, INT32 to, double progress) {
  return static_cast<INT32>(from + (to - from) * progress);
}

// One timed transition, advanced once in each pass of the loop. It stops when it ends, so keep it as a member.
class CAnimation {
 public:
  CAnimation(UINT32 duration, EasingCurve easing, std::function<void(double)> onProgress = nullptr)
      : Duration(duration), Easing(easing), OnProgress(std::move(onProgress)) {}
  CAnimation(const CAnimation&) = delete;
  CAnimation& operator=(const CAnimation&) = delete;
  ~CAnimation();

  // From the beginning, even while it runs.
  void Start();
  void Stop();
  // From where Stop left it.
  void Resume();
  bool IsRunning() const { return mRunning; }
  // 0 to 1, before easing.
  double GetProgress() const { return mProgress; }

  UINT32 Duration;  // milliseconds
  UINT32 Delay = 0;
  EasingCurve Easing;
  bool Loop = false;
  bool Reversed = false;     // from 1 to 0
  bool AutoReverse = false;  // runs to and fro until it is stopped

  std::function<void()> OnStart;
  std::function<void(double eased)> OnProgress;
  std::function<void()> OnFinish;  // after the last progress of each run

 private:
  friend class CAnimationScheduler;

  void ReportProgress(double elapsedShare);
  void EndRun(UINT64 now);

  UINT64 mStartTime = 0;
  UINT64 mElapsedAtStop = 0;
  bool mEnding = false;  // its last callbacks are running, and none of them has started it anew
  double mProgress = 0;
  bool mRunning = false;
};

class CAnimationScheduler {
 public:
  bool IsRunning() const { return !mRunning.IsEmpty(); }
  void Tick();

 private:
  friend class CAnimation;

  void Advance(CAnimation& animation, UINT64 now);

  SlotList<CAnimation> mRunning;
};

CAnimationScheduler& GetAnimationScheduler();
