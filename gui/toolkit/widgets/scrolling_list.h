#pragma once

#include "gui/toolkit/widgets/linear_layout.h"
#include "gui/toolkit/widgets/scroll_bar.h"

// An item whose children are stacked along one axis and scroll in its inner view, the window.
class CScrollingList : public CItemBase {
 public:
  CScrollingList(CView* parent, Axis axis);

  void ApplyAttributes(const AttributeList& list) override;
  CView* GetContentChild() override { return &mContent; }
  void OnWidthChanged() override;
  void OnHeightChanged() override;

 protected:
  // Whether the view reaches past that edge of the window.
  bool SticksOut(const CView& view, ScrollEdge edge) const;
  // Brings the view to `margin` pixels inside that edge, with an animation.
  void ScrollTo(const CView& view, ScrollEdge edge, INT32 margin);
  // The same, only for a view in the content that sticks out there.
  void Reveal(const CView& view, ScrollEdge edge, INT32 margin);
  // At once, at whichever edge it sticks out. For a vertical list.
  void RevealAtOnce(const CView& view, INT32 margin);

  CScrollBar& mScrollBar;
  CView& mContent;
  CLinearLayout& mLayout;
};
