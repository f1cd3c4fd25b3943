/*
 * Steps the focus along the entries of a scrolling row. Actions and the Left and Right keys meet
 * in Step, which finds the next entry, wraps round or gives up at the end, scrolls the entry into
 * view, focuses it and may select it. Home and End ask the focus list instead, and scroll after
 * the focus has moved.
 */
#include "gui/toolkit/widgets/horizontal_list.h"

#include "gui/toolkit/desktop.h"

CHorizontalListContainer::CHorizontalListContainer(CView* parent) : CScrollingList(parent, Axis::Horizontal) {
  SetKind(ObjectKind::HorizontalList);
  mContent.SetAutoSize(true);
}

void CHorizontalListContainer::ApplyAttributes(const AttributeList& list) {
  CScrollingList::ApplyAttributes(list);
  list.Read(ATTR_ACTIVATE_ON_FOCUS_MOVE, mActivateOnFocusMove);
  list.Read(ATTR_NO_FOCUS_WRAP, mNoFocusWrap);
}

bool CHorizontalListContainer::OnAction(TUI_ACTION_CODE action) {
  switch (action) {
    case TUI_ACT_LEFT:
    case TUI_ACT_UP: return Step(Direction::Backward);
    case TUI_ACT_RIGHT:
    case TUI_ACT_DOWN: return Step(Direction::Forward);
    case TUI_ACT_HOME: return FocusFirstEntry();
    case TUI_ACT_END: return FocusLastEntry();
    default: return false;
  }
}

void CHorizontalListContainer::OnKeyCode(KEY_CODE code) {
  if (code == KEY_CODE_LEFT || code == KEY_CODE_RIGHT) {
    // The result is dropped, so a Left or Right that moves nothing goes no further, save for what
    // LeaveToTheLeft posts.
    Step(DirectionOf(code));
  } else if (code == VIEW_CODE_FOCUS_IN) {
    PassFocusUp(*GetView());
    GetView()->UpdateHighlight();
  } else {
    GetView()->PostKeyCodeToAncestor(code);
  }
}

bool CHorizontalListContainer::Step(Direction direction) {
  Ref<CView> next = FindFocusableBeyondTarget(*GetView(), direction);
  const bool wraps = !next;
  if (wraps && mNoFocusWrap) {
    if (direction == Direction::Backward) LeaveToTheLeft();
    return false;
  }
  if (wraps) next = FindFirstFocusable(mContent, direction);
  if (!next) return false;

  // After a wrap the entry lies at the opposite end: going forward from the last entry leads to
  // the first, which is revealed at the start edge.
  Reveal(*next, EdgeAhead(wraps ? Opposite(direction) : direction), mLayout.Spacing);
  DesktopSetFocus(next.Get());
  if (mActivateOnFocusMove) next->DispatchAction(TUI_ACT_SELECT);
  return true;
}

// A setup page answers Left by handing it back to its tab bar.
void CHorizontalListContainer::LeaveToTheLeft() {
  // The posted key can come back to this list while the post is still running. The flag ends that
  // second round, which would otherwise post the key again and again.
  if (std::exchange(mLeaving, true)) return;
  GetView()->PostKeyCodeToAncestor(KEY_CODE_LEFT);
  mLeaving = false;
}

bool CHorizontalListContainer::FocusFirstEntry() {
  CView* first = GetFocusList().MoveFocus(FOCUS_MOVE_FIRST_ENABLED);
  if (!first) return false;
  DesktopSetFocus(first);
  // The first child is revealed even when the focus went to a later one, so leading entries that
  // can't take the focus come into view too.
  if (const CView* child = mContent.GetFirstChild()) Reveal(*child, ScrollEdge::Start, mLayout.Spacing);
  return true;
}

bool CHorizontalListContainer::FocusLastEntry() {
  const Ref<CView> last = GetFocusList().MoveFocus(FOCUS_MOVE_LAST_ENABLED);
  if (!last) return false;
  DesktopSetFocus(last.Get());
  Reveal(*last, ScrollEdge::End, mLayout.Spacing);
  return true;
}
