#pragma once

#include "gui/toolkit/drag.h"
#include "gui/toolkit/ui_object.h"

// An object with a box behind it and a clipping inner view for its content. A press can move, resize or fling it.
class CDrawable : public CUiObject {
 public:
  explicit CDrawable(CView* parent);

  CDrawable* AsDrawable() final { return this; }
  CView* GetInnerView() const { return mInnerView; }
  // The inner view keeps these distances from the edges.
  INT32 GetInnerMarginX() const { return mInnerMarginX; }
  INT32 GetInnerMarginY() const { return mInnerMarginY; }
  void SetInnerMarginX(INT32 margin);
  void SetInnerMarginY(INT32 margin);

  CDragHelper& GetDragHelper() { return mDrag; }
  CResizeDragHelper& GetResizeHelper() { return mResize; }
  CFlingScroller& GetFlingScroller() { return mFling; }

  void Draw(COffscreenSurface& surface) override;
  void OnPointerDown(const PointerEvent& event) override;
  void OnPointerUp(const PointerEvent& event) override;
  void OnWidthChanged() override;
  void OnHeightChanged() override;

  // What a press starts: the first of these that is on. With none, it goes to the parent.
  bool MoveEnabled = false;
  bool ResizeEnabled = false;
  bool FlingEnabled = false;

 protected:
  gfx::Color mFillColor = 0x80FFFFFF;
  gfx::Color mBorderColor = 0xFF404040;
  gfx::Color mGlowColor = gfx::kBlack;
  INT32 mCornerRadius = 5;
  INT32 mInset = 10;  // of the box from the view's edges

 private:
  CView* mInnerView = nullptr;
  INT32 mInnerMarginX = 30;
  INT32 mInnerMarginY = 30;
  CDragHelper mDrag{GetView(), DragAxes::Both};
  CResizeDragHelper mResize{GetView(), DragAxes::Both};
  CFlingScroller mFling{GetView(), DragAxes::Both};
};
