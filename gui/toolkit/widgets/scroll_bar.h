#pragma once

#include "gui/toolkit/item_base.h"

// A window on a larger content view, which the pointer drags and flings. A vertical one shows a thumb.
class CScrollBar final : public CUiObject {
 public:
  CScrollBar(CView* parent, Axis orientation);

  // The content is a child of the scroll bar's view.
  void SetContent(CView& content);
  CFlingScroller& GetFlingScroller() { return mScroller; }
  // In the scroll bar's view. Empty while the content fits.
  gfx::IntRect GetThumb() const;

  void OnPointerDown(const PointerEvent& event) override;
  void OnPointerUp(const PointerEvent& event) override;
  void OnWidthChanged() override { UpdateLimits(); }
  void OnHeightChanged() override { UpdateLimits(); }
  // Passes on the navigation, focus and layout codes.
  void OnKeyCode(KEY_CODE code) override;

 private:
  void UpdateLimits();
  void OnContentResized();
  void PlaceThumb();

  const Axis mOrientation;
  CView& mThumb;
  CFlingScroller mScroller;
  CEventListener mResizeListener{[this](CView&) { OnContentResized(); }};
  CEventListener mMoveListener{[this](CView&) { PlaceThumb(); }};
};
