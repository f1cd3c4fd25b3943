/*
 * Scrolls a column of rows and moves the focus through it by row, by page or to an end. Key codes
 * without a case of their own are turned into actions for OnAction, and those it refuses go to the
 * ancestor. The moves that change the focus scroll the content first and then pick or focus the
 * view.
 */
#include "gui/toolkit/widgets/vertical_list.h"

#include <algorithm>

#include "gui/toolkit/desktop.h"
#include "gui/toolkit/ui_scale.h"
#include "gui/toolkit/widgets/part_views.h"

CVerticalListContainer::CVerticalListContainer(CView* parent) : CScrollingList(parent, Axis::Vertical) {
  SetKind(ObjectKind::VerticalList);
}

bool CVerticalListContainer::OnAction(TUI_ACTION_CODE action) {
  if (action == LIST_ACTION_SHOW_LAST) {
    ShowLast();
    return true;
  }
  switch (action) {
    case TUI_ACT_UP: StepRow(Direction::Backward); return true;
    case TUI_ACT_DOWN: StepRow(Direction::Forward); return true;
    case TUI_ACT_PAGE_UP: TurnPage(Direction::Backward); return true;
    case TUI_ACT_PAGE_DOWN: TurnPage(Direction::Forward); return true;
    case TUI_ACT_HOME: DesktopSetFocus(ScrollToEnd(Direction::Backward)); return true;
    case TUI_ACT_END: DesktopSetFocus(ScrollToEnd(Direction::Forward)); return true;
    default: return false;
  }
}

void CVerticalListContainer::OnKeyCode(KEY_CODE code) {
  CView& view = *GetView();
  switch (code) {
    case VIEW_CODE_LAYOUT_CHANGED:
      if (view.GetParent() && view.GetParent()->GetLayout()) PassLayoutChangeUp(view);
      view.Redraw();
      break;
    case KEY_CODE_SHOW_FOCUSED:
      if (gFocusedView) RevealAtOnce(*gFocusedView, ScaleY(mLayoutValues.Spacing));
      break;
    case VIEW_CODE_FOCUS_IN:
      PassFocusUp(view);
      view.UpdateHighlight();
      break;
    // Consumed here, so that it doesn't fall to the default case and travel up.
    case VIEW_CODE_FOCUS_OUT: break;
    default:
      if (!OnAction(ActionOfKeyCode(code))) view.PostKeyCodeToAncestor(code);
  }
}

void CVerticalListContainer::StepRow(Direction direction) {
  if (!GetView()->GetFocusTarget()) return;
  CView* next = FindFocusableBeyondTarget(*GetView(), direction);
  if (next) Reveal(*next, EdgeAhead(direction), ScaleY(mLayoutValues.Spacing));
  // With nothing focusable ahead, the list still scrolls to its end, so that rows which can't take
  // the focus come into sight.
  DesktopSetFocus(next ? next : ScrollToEnd(direction));
}

// Gives the focusable view nearest to that end.
CView* CVerticalListContainer::ScrollToEnd(Direction direction) {
  const bool forward = direction == Direction::Forward;
  const CView* row = forward ? mContent.GetLastChild() : mContent.GetFirstChild();
  while (row && !row->GetVisible()) row = forward ? row->GetPrevSibling() : row->GetNextSibling();
  // Content that fits isn't scrolled, but the caller still gets a view to focus.
  if (row && mContent.GetHeight() > GetInnerView()->GetHeight()) {
    ScrollTo(*row, EdgeAhead(direction), ScaleX(mLayoutValues.Spacing));
  }
  return FindFirstFocusable(mContent, Opposite(direction));
}

void CVerticalListContainer::ShowLast() {
  const Ref<CView> last = ScrollToEnd(Direction::Forward);
  if (!last) return;
  // Both notices are sent without moving the focus, and the Ref keeps the view through them.
  last->NotifyFocusIn();
  last->NotifyFocusOut();
}

// A row that the edge cuts is to be seen whole on the next page, unless it fills this one. The rows are measured from
// the content, so that those out of sight need not learn where they are on the screen.
INT32 CVerticalListContainer::PageStep(Direction direction) const {
  const gfx::IntRect window = GetView()->GetScreenRect();
  const INT32 edge = direction == Direction::Forward ? window.Bottom : window.Top;
  for (const CView& child : mContent.Children()) {
    const gfx::IntRect row = RectInParent(child).Moved(mContent.GetScreenX(), mContent.GetScreenY());
    if (!child.GetVisible() || row.Top >= edge || row.Bottom <= edge) continue;
    // In a window from 100 to 400, a row from 380 to 420 gives a forward step of 280, which puts
    // its top at 100. A row that already begins at or above the window's top gives no positive
    // step, and the page turns by the whole window.
    const INT32 step = direction == Direction::Forward ? row.Top - window.Top : window.Bottom - row.Bottom;
    if (step > 0) return step;
  }
  return window.Height();
}

void CVerticalListContainer::TurnPage(Direction direction) {
  if (mContent.GetHeight() <= GetView()->GetHeight()) return;
  const bool forward = direction == Direction::Forward;
  const INT32 y = mContent.GetY();
  // The distance to the end, which caps the step. Content of 1000 at -600 in a view of 300 has 100
  // left forward and 600 backward.
  const INT32 left = forward ? mContent.GetHeight() + y - GetView()->GetHeight() : -y;
  if (left <= 0) return;
  const INT32 step = std::min(PageStep(direction), left);
  mContent.SetY(forward ? y - step : y + step);
  FocusFirstInView();
}

void CVerticalListContainer::FocusFirstInView() {
  const gfx::IntRect window = GetView()->GetScreenRect();
  // The window's top in the content's own coordinates, read after the content has moved, so that
  // rows above it can be skipped by their Y alone.
  const INT32 windowTop = window.Top - mContent.GetScreenY();
  for (CView& child : mContent.Children()) {
    if (child.GetY() + child.GetHeight() <= windowTop) continue;
    CView* found = CView::FindNextFocusable(&child);
    // Only the top edge of the view is tested, so one cut off at the bottom still qualifies. If
    // none does, the focus stays.
    if (found && found->GetScreenY() > window.Top && found->GetScreenY() < window.Bottom) return DesktopSetFocus(found);
  }
}
