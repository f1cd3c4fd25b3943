#pragma once

#include "gui/toolkit/widgets/content_panel.h"
#include "gui/toolkit/widgets/swapping_layout.h"

// Places tiles from left to right, row after row. Only x decides a swap; the rows play no part in it.
class CFlowLayout final : public CSwappingLayout {
 public:
  CFlowLayout() : CSwappingLayout(Axis::Horizontal) {}

  // These count from the next pass.
  void ForgetSwaps() { mOrder.assign(Items().begin(), Items().end()); }
  INT32 StartX = 0;
  INT32 StartY = 0;
  INT32 ColumnSpacing = 0;
  INT32 RowSpacing = 0;

 private:
  void Arrange(CView& view) override;
};

// Tiles that the user can swap by dragging. After a drop the focus goes through them from left to right. The arrows,
// Home and End move the focus as the focus list has the tiles; the other keys go on to the containers above.
class CFlowGridContainer final : public CContentPanel {
 public:
  explicit CFlowGridContainer(CView* parent);

  // The tiles go back to the order in which they were added.
  void ApplyAttributes(const AttributeList& list) override;
  void OnPointerUp(const PointerEvent& event) override;
  bool OnAction(TUI_ACTION_CODE action) override;
  void OnKeyCode(KEY_CODE code) override;

 private:
  CFlowLayout& mLayout;
};
