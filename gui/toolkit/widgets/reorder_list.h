#pragma once

#include "gui/toolkit/widgets/focus_search.h"
#include "gui/toolkit/widgets/scroll_bar.h"
#include "gui/toolkit/widgets/swapping_layout.h"

// Stacks the children along SwapAxis, and gives its view the length that they take.
class CReorderLayout final : public CSwappingLayout {
 public:
  CReorderLayout() : CSwappingLayout(Axis::Horizontal) {}

  // The children's tags, in their order. Those that are added later get theirs then.
  void SetTags(std::vector<UINT16> tags);
  void OnChildAdded(CView& view, CView& child) override;

  // They count from the next pass.
  INT32 StartOffset = 0;
  INT32 Spacing = 0;

 private:
  void Arrange(CView& view) override;

  std::vector<UINT16> mTags;
};

// A scrolling list whose children are rearranged by dragging them. ATTR_ORIENTATION is 0 for a vertical one, 1 for a
// horizontal one. Its value is one UINT16 for each child, in the children's order; each child keeps its own, and
// every release reports them all in the new order with WIDGET_EVENT_ACTIVATE.
class CReorderListContainer final : public CItemBase {
 public:
  explicit CReorderListContainer(CView* parent);

  // Places the children again, and scrolls back to the start.
  void ResetLayout();

  void ApplyAttributes(const AttributeList& list) override;
  void SetBoundValue(WidgetValue value) override;
  CView* GetContentChild() override { return &mContent; }
  void OnPointerUp(const PointerEvent& event) override;
  bool OnAction(TUI_ACTION_CODE action) override;
  void OnKeyCode(KEY_CODE code) override;
  void OnWidthChanged() override { FitWindow(); }
  void OnHeightChanged() override { FitWindow(); }

 private:
  static constexpr INT32 kVertical = 0;
  static constexpr INT32 kHorizontal = 1;

  bool IsVertical() const { return mOrientation == kVertical; }
  bool HasOrientation() const { return IsVertical() || mOrientation == kHorizontal; }
  void FitWindow();
  void Step(Direction direction);
  bool FocusEnd(Direction direction);
  void Reveal(const CView& view, ScrollEdge edge);

  CScrollBar& mScrollBar;
  CView& mContent;
  CReorderLayout& mLayout;
};
