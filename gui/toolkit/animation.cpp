#include "gui/toolkit/animation.h"

#include "gui/toolkit/clock.h"

CAnimation::~CAnimation() {
  if (mRunning) GetAnimationScheduler().mRunning.Remove(*this);
}

void CAnimation::Start() {
  Stop();
  mElapsedAtStop = 0;
  Resume();
  if (OnStart) OnStart();
}

void CAnimation::Stop() {
  if (!mRunning) return;
  mRunning = mEnding = false;
  mElapsedAtStop = GetMilliseconds() - mStartTime;
  GetAnimationScheduler().mRunning.Remove(*this);
}

void CAnimation::Resume() {
  if (mRunning) return;
  mRunning = true;
  mStartTime = GetMilliseconds() - mElapsedAtStop;
  GetAnimationScheduler().mRunning.Add(*this);
}

void CAnimation::ReportProgress(double elapsedShare) {
  mProgress = Reversed ? 1 - elapsedShare : elapsedShare;
  if (OnProgress) OnProgress(Easing(mProgress));
}

void CAnimation::EndRun(UINT64 now) {
  mEnding = false;
  if (AutoReverse) Reversed = !Reversed;
  if (AutoReverse || Loop) {
    mStartTime = now;
  } else {
    Stop();
  }
}

void CAnimationScheduler::Tick() {
  if (!IsRunning()) return;
  const UINT64 now = GetMilliseconds();
  mRunning.ForEach([this, now](CAnimation& animation) { Advance(animation, now); });
}

void CAnimationScheduler::Advance(CAnimation& animation, UINT64 now) {
  const UINT64 begin = animation.mStartTime + animation.Delay;
  if (now < begin || animation.mEnding) return;
  if (now - begin < animation.Duration) {
    animation.ReportProgress(static_cast<double>(now - begin) / animation.Duration);
    return;
  }
  // A callback may stop the animation, start it anew or destroy it.
  const auto stillEnding = [&] { return mRunning.Holds(animation) && animation.mEnding; };
  animation.mEnding = true;
  animation.ReportProgress(1);
  if (stillEnding() && animation.OnFinish) animation.OnFinish();
  if (stillEnding()) animation.EndRun(now);
}

CAnimationScheduler& GetAnimationScheduler() {
  static CAnimationScheduler scheduler;
  return scheduler;
}
