/*
 * Wraps the visible tiles into rows in the order that the swaps have left, and moves the focus
 * among them. A drop runs the layout again and then rebuilds the focus order from where the tiles
 * have come to rest. Keys are turned into actions, and a key whose action isn't taken goes up to
 * the ancestors.
 */
#include "gui/toolkit/widgets/flow_grid.h"

#include "gui/toolkit/desktop.h"
#include "gui/toolkit/widgets/focus_search.h"
#include "gui/toolkit/widgets/part_views.h"

namespace {

bool MoveFocus(FOCUS_MOVE move) {
  CView* entry = GetFocusList().MoveFocus(move);
  DesktopSetFocus(entry);
  return entry != nullptr;
}

}  // namespace

void CFlowLayout::Arrange(CView& view) {
  INT32 x = StartX;
  INT32 y = StartY;
  INT32 rowHeight = 0;
  for (CView* tile : mOrder) {
    if (!tile->GetVisible()) continue;
    // The spacing after the tile counts too: in a view 200 wide with tiles of 95 and a spacing of
    // 10, the second tile needs 105 + 95 + 10 = 210 and wraps.
    if (x + tile->GetWidth() + ColumnSpacing > view.GetWidth()) {
      x = StartX;
      y += std::exchange(rowHeight, 0) + RowSpacing;
    }
    Place(*tile, x, y);
    LimitDrag(*tile, {StartX, StartY, view.GetWidth() - StartX, view.GetHeight() - StartY}, DragAxes::Both);
    rowHeight = std::max(rowHeight, tile->GetHeight());
    x += tile->GetWidth() + ColumnSpacing;
  }
}

CFlowGridContainer::CFlowGridContainer(CView* parent)
    : CContentPanel(parent), mLayout(mContent.SetLayout<CFlowLayout>()) {}

void CFlowGridContainer::ApplyAttributes(const AttributeList& list) {
  CContentPanel::ApplyAttributes(list);
  ApplyRowSpacing(mLayout, mLayoutValues);
  mLayout.ForgetSwaps();
  mContent.RunLayout();
}

void CFlowGridContainer::OnPointerUp(const PointerEvent&) {
  // This settles the dropped tile first, since the order below is read from x.
  mContent.RunLayout();
  std::vector<CView*> byX;
  for (CView* tile : mLayout.Order()) {
    // Tiles with the same x keep their order, so two rows of two, A B above C D, give A C B D.
    if (tile->GetVisible()) byX.insert(std::ranges::upper_bound(byX, tile->GetX(), {}, &CView::GetX), tile);
  }
  GetFocusList().Reorder(byX);
}

bool CFlowGridContainer::OnAction(TUI_ACTION_CODE action) {
  switch (action) {
    case TUI_ACT_LEFT:
    case TUI_ACT_UP: return MoveFocus(FOCUS_MOVE_PREVIOUS);
    case TUI_ACT_RIGHT:
    case TUI_ACT_DOWN: return MoveFocus(FOCUS_MOVE_NEXT);
    case TUI_ACT_END: return MoveFocus(FOCUS_MOVE_LAST_ENABLED);
    case TUI_ACT_HOME: DesktopFocusFirst(); return true;
    default: return false;
  }
}

// A tile that takes an arrow passes it up as its code. Tab has the page move on past the grid.
void CFlowGridContainer::OnKeyCode(KEY_CODE code) {
  if (code == VIEW_CODE_FOCUS_IN) return PassFocusUp(*GetView());
  if (code == KEY_CODE_TAB || !OnAction(ActionOfKeyCode(code))) GetView()->PostKeyCodeToAncestor(code);
}
