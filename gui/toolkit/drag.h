#pragma once

#include <array>
#include <optional>

#include "gui/toolkit/animation.h"
#include "gui/toolkit/weak_view.h"

enum class DragAxes : UINT8 { Horizontal, Vertical, Both };

struct DragRange {
  std::optional<INT32> Minimum;
  std::optional<INT32> Maximum;

  // Where the two cross, the maximum holds.
  INT32 Clamp(INT32 value) const;
};

// Follows the pointer, wherever it goes, from a press until the button is released.
class CPointerCapture {
 public:
  CPointerCapture(CView* target, DragAxes axes) : Target(target), Axes(axes) {}
  CPointerCapture(const CPointerCapture&) = delete;
  CPointerCapture& operator=(const CPointerCapture&) = delete;
  virtual ~CPointerCapture();

  bool IsDragging() const;
  // In screen coordinates.
  virtual void OnMove(INT32 x, INT32 y) = 0;

  WeakView Target;
  DragAxes Axes;
  // Of the target's position, or of its size when that is what the drag changes.
  DragRange RangeX;
  DragRange RangeY;

 protected:
  void Capture();
  void Uncapture();

  INT32 mPressX = 0;
  INT32 mPressY = 0;
};

// Moves its target with the pointer.
class CDragHelper final : public CPointerCapture {
 public:
  struct Velocity {  // pixels a second
    double X = 0;
    double Y = 0;
  };

  using CPointerCapture::CPointerCapture;

  void OnPress();
  // 0 after a short or a slow drag.
  Velocity OnRelease();
  void OnMove(INT32 x, INT32 y) override;
  // Within the ranges, and on the chosen axes only.
  void MoveTargetTo(INT32 x, INT32 y);

  // The pointer holds a scroll bar's thumb, so the target moves against it, and further.
  bool ThumbDrag = false;

 private:
  void SampleVelocity(INT32 x, INT32 y);

  INT32 mOffsetX = 0;
  INT32 mOffsetY = 0;
  INT32 mLastX = 0;
  INT32 mLastY = 0;
  UINT64 mLastTime = 0;
  std::array<Velocity, 5> mSamples;
  size_t mSampleCount = 0;
};

// Changes its target's size with the pointer.
class CResizeDragHelper final : public CPointerCapture {
 public:
  using CPointerCapture::CPointerCapture;

  void OnPress();
  void OnRelease() { Uncapture(); }
  void OnMove(INT32 x, INT32 y) override;

 private:
  INT32 mPressWidth = 0;
  INT32 mPressHeight = 0;
};

// A drag that coasts on after the release. Target, axes and ranges are those of Drag.
class CFlingScroller {
 public:
  CFlingScroller(CView* target, DragAxes axes) : Drag(target, axes) {}

  void OnPress();
  void OnRelease();

  CDragHelper Drag;
  // A fling comes to rest on a multiple of these, unless they are 0.
  INT32 PageWidth = 0;
  INT32 PageHeight = 0;

 private:
  void Step(double progress);

  CAnimation mAnimation{0, EaseOutQuad, [this](double progress) { Step(progress); }};
  INT32 mFromX = 0;
  INT32 mFromY = 0;
  INT32 mToX = 0;
  INT32 mToY = 0;
};
