#include "gui/toolkit/drag.h"

#include "gui/toolkit/clock.h"
#include "gui/toolkit/desktop.h"
#include "gui/toolkit/pointer_tracker.h"
#include "platform/runtime/processor.h"

namespace {

// The height of the track that a scroll bar's thumb is taken to run in.
constexpr INT32 kThumbTrackHeight = 456;
constexpr INT32 kMinFlingDistance = 10;
constexpr double kDeceleration = 1400;  // pixels a second, each second
constexpr double kMinFlingSeconds = 0.5;

INT32 Magnitude(INT32 value) { return value < 0 ? -value : value; }

double SecondsToRest(INT32 velocity) { return Magnitude(velocity) / kDeceleration; }

INT32 RestingPlace(INT32 start, INT32 velocity, INT32 pageSize) {
  const double distance = std::clamp(velocity * SecondsToRest(velocity) / 2, -1e9, 1e9);
  const auto rest = static_cast<INT32>(start + distance);
  if (pageSize == 0) return rest;
  const INT32 page = velocity < 0 ? -pageSize : pageSize;
  return (page / 2 + rest) / page * page;
}

}  // namespace

INT32 DragRange::Clamp(INT32 value) const {
  if (Minimum) value = std::max(value, *Minimum);
  return Maximum ? std::min(value, *Maximum) : value;
}

CPointerCapture::~CPointerCapture() { Uncapture(); }

bool CPointerCapture::IsDragging() const { return GetPointerTracker().Captures.Holds(*this); }

void CPointerCapture::Capture() {
  mPressX = GetDesktopManager().PointerX;
  mPressY = GetDesktopManager().PointerY;
  GetPointerTracker().Captures.Add(*this);
}

void CPointerCapture::Uncapture() { GetPointerTracker().Captures.Remove(*this); }

void CDragHelper::OnPress() {
  mSampleCount = 0;
  if (!Target) return;
  Capture();
  mOffsetX = Target->GetScreenX() - mPressX;
  mOffsetY = Target->GetScreenY() - mPressY;
  mLastX = mPressX;
  mLastY = mPressY;
  mLastTime = ReadTsc();
}

void CDragHelper::OnMove(INT32 x, INT32 y) {
  if (!Target) return;
  SampleVelocity(x, y);
  if (ThumbDrag) y = mPressY + Target->GetHeight() * (mPressY - y) / kThumbTrackHeight;
  const INT32 originX = Target->GetScreenX() - Target->GetX();
  const INT32 originY = Target->GetScreenY() - Target->GetY();
  MoveTargetTo(x + mOffsetX - originX, y + mOffsetY - originY);
}

void CDragHelper::MoveTargetTo(INT32 x, INT32 y) {
  if (Target && Axes != DragAxes::Vertical) Target->SetX(RangeX.Clamp(x));
  if (Target && Axes != DragAxes::Horizontal) Target->SetY(RangeY.Clamp(y));
}

void CDragHelper::SampleVelocity(INT32 x, INT32 y) {
  const UINT64 now = ReadTsc();
  const double seconds = static_cast<double>(std::max<UINT64>(GetMilliseconds(now - mLastTime), 1)) / 1000;
  mSamples[mSampleCount++ % mSamples.size()] = {(x - mLastX) / seconds, (y - mLastY) / seconds};
  mLastX = x;
  mLastY = y;
  mLastTime = now;
}

CDragHelper::Velocity CDragHelper::OnRelease() {
  Uncapture();
  const bool sampled = std::exchange(mSampleCount, 0) >= mSamples.size();
  const bool far = std::max(Magnitude(mLastX - mPressX), Magnitude(mLastY - mPressY)) > kMinFlingDistance;
  // The content moves against a thumb, so the pointer's speed would throw it back.
  if (!sampled || !far || ThumbDrag) return {};
  Velocity sum;
  for (const Velocity& sample : mSamples) sum = {sum.X + sample.X, sum.Y + sample.Y};
  const auto count = static_cast<double>(mSamples.size());
  return {sum.X / count, sum.Y / count};
}

void CResizeDragHelper::OnPress() {
  if (!Target) return;
  Capture();
  mPressWidth = Target->GetWidth();
  mPressHeight = Target->GetHeight();
}

void CResizeDragHelper::OnMove(INT32 x, INT32 y) {
  if (Target && Axes != DragAxes::Vertical) Target->SetWidth(RangeX.Clamp(mPressWidth + x - mPressX));
  if (Target && Axes != DragAxes::Horizontal) Target->SetHeight(RangeY.Clamp(mPressHeight + y - mPressY));
}

void CFlingScroller::OnPress() {
  mAnimation.Stop();
  Drag.OnPress();
}

void CFlingScroller::OnRelease() {
  const CDragHelper::Velocity velocity = Drag.OnRelease();
  const auto vx = static_cast<INT32>(velocity.X);
  const auto vy = static_cast<INT32>(velocity.Y);
  const bool moving = (vx != 0 && Drag.Axes != DragAxes::Vertical) || (vy != 0 && Drag.Axes != DragAxes::Horizontal);
  if (!moving || !Drag.Target) return;
  mFromX = Drag.Target->GetX();
  mFromY = Drag.Target->GetY();
  mToX = RestingPlace(mFromX, vx, PageWidth);
  mToY = RestingPlace(mFromY, vy, PageHeight);
  mAnimation.Duration = static_cast<UINT32>(std::max({SecondsToRest(vx), SecondsToRest(vy), kMinFlingSeconds}) * 1000);
  mAnimation.Start();
}

void CFlingScroller::Step(double progress) {
  const INT32 x = Interpolate(mFromX, mToX, progress);
  const INT32 y = Interpolate(mFromY, mToY, progress);
  Drag.MoveTargetTo(x, y);
  // Coasting on against a limit would undo whatever the keys scroll meanwhile.
  const auto pastLimit = [](const DragRange& range, INT32 position, INT32 to) {
    return range.Clamp(position) != position && range.Clamp(position) == range.Clamp(to);
  };
  const bool stuckX = Drag.Axes == DragAxes::Vertical || pastLimit(Drag.RangeX, x, mToX);
  const bool stuckY = Drag.Axes == DragAxes::Horizontal || pastLimit(Drag.RangeY, y, mToY);
  if (stuckX && stuckY) mAnimation.Stop();
}
