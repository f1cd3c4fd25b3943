/*
 * Walks sibling lists and parent chains to move the focus and to pass actions and codes upward. A
 * step starts from the sibling next to the container's focus target. PassFocusUp keeps that target
 * current, so a step relies on the focus having been reported up the tree before.
 */
#include "gui/toolkit/widgets/focus_search.h"

#include "gui/toolkit/desktop.h"

CView* FindFocusableBeyondTarget(const CView& container, Direction direction) {
  const CView* target = container.GetFocusTarget();
  if (!target) return nullptr;
  return direction == Direction::Forward ? CView::FindNextFocusable(target->GetNextSibling())
                                         : CView::FindPrevFocusable(target->GetPrevSibling());
}

CView* FindFirstFocusable(const CView& container, Direction direction) {
  return direction == Direction::Forward ? CView::FindNextFocusable(container.GetFirstChild())
                                         : CView::FindPrevFocusable(container.GetLastChild());
}

// A view that ends exactly at the edge doesn't stick out: with the window's bottom at 100, a
// view's bottom of 100 gives false and 101 gives true.
bool SticksOutOf(const CView& window, const CView& view, Axis axis, ScrollEdge edge) {
  const gfx::IntRect rect = view.GetScreenRect();
  const gfx::IntRect room = window.GetScreenRect();
  if (axis == Axis::Vertical) return edge == ScrollEdge::Start ? rect.Top < room.Top : rect.Bottom > room.Bottom;
  return edge == ScrollEdge::Start ? rect.Left < room.Left : rect.Right > room.Right;
}

bool StepFocus(const CView& container, Direction direction) {
  CView* next = FindFocusableBeyondTarget(container, direction);
  DesktopSetFocus(next);
  return next != nullptr;
}

void StepFocusAround(const CView& container, Direction direction) {
  // Without a focus target the step fails as well, so the focus then enters the container at its
  // first entry that way.
  if (!StepFocus(container, direction)) DesktopSetFocus(FindFirstFocusable(container, direction));
}

void PassFocusUp(CView& container) {
  // The target has to be stored before gFocusedView is overwritten. An ancestor that answers with
  // this function then finds this container there and takes it as its own target, which links a
  // path down to the focus.
  container.SetFocusTarget(gFocusedView);
  gFocusedView = &container;
  container.PostKeyCodeToAncestor(VIEW_CODE_FOCUS_IN);
}

void PassLayoutChangeUp(CView& view) {
  CView* parent = view.GetParent();
  if (parent && parent->GetLayout()) parent->GetLayout()->LinkFocusChain(*parent);
  view.PostKeyCodeToAncestor(VIEW_CODE_LAYOUT_CHANGED);
}

bool IsOfKind(const CView* view, ObjectKind kind) {
  return view && view->GetDelegate() && view->GetDelegate()->IsKindOf(kind);
}

CView* FindAncestorOfKind(const CView& view, ObjectKind kind) {
  CView* ancestor = view.GetParent();
  while (ancestor && !IsOfKind(ancestor, kind)) ancestor = ancestor->GetParent();
  return ancestor;
}

bool OfferToAncestors(CView& view, TUI_ACTION_CODE action, const CView* limit) {
  // The loop asks an ancestor for its parent after its handler has run, so the branch is held
  // until the walk ends.
  const HeldBranch held(&view);
  for (CView* ancestor = view.GetParent(); ancestor && ancestor != limit; ancestor = ancestor->GetParent()) {
    if (ancestor->DispatchAction(action)) return true;
  }
  return false;
}
