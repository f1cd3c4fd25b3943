// CView: focus searches, and handing events to its delegate.

#include "gui/toolkit/ui_object.h"

// Searches the tree for a view that can take focus, and hands input, focus and timer events to the
// delegates of views. The search takes its sibling and child links as member pointers, so that one
// routine serves both directions; it tests a view, then its focus target if that lies inside it,
// then its children. Dispatch holds the branch while a handler runs. Some pointer events climb to
// GetOwnedAncestor when the view has no delegate; clicks and drags do not.
CView* CView::FindFocusable(CView* start, CView* CView::*sibling, CView* CView::*child) {
  for (CView* view = start; view; view = view->*sibling) {
    if (!view->mVisible) continue;
    if (view->mDelegate && view->mClickable && view->mFocusable) return view;
    CView* target = view->mFocusTarget;
    if (target && target->IsInside(*view)) {
      if (CView* found = FindFocusable(target, sibling, child)) return found;
    }
    if (CView* found = FindFocusable(view->*child, sibling, child)) return found;
  }
  return nullptr;
}

CView* CView::FindNextFocusable(CView* start) {
  return FindFocusable(start, &CView::mNextSibling, &CView::mFirstChild);
}
// A view is still tested before its descendants, so this is not the exact reverse of
// FindNextFocusable: a focusable parent comes before its focusable child in both.
CView* CView::FindPrevFocusable(CView* start) { return FindFocusable(start, &CView::mPrevSibling, &CView::mLastChild); }

void CView::UpdateHighlight() {
  if (!mHighlightTracking) return;
  const auto highlight = [](CView* view, bool on) {
    if (!view) return;
    view->mHighlighted = on;
    if (view->mDelegate) view->mDelegate->UpdateHighlighted();
  };
  highlight(mHighlightedChild, false);
  // Follows the focus targets down to the last one that lies inside its predecessor; with none,
  // the old highlight is just taken away.
  CView* end = mFocusTarget;
  while (end && end->mFocusTarget && end->mFocusTarget->IsInside(*end)) end = end->mFocusTarget;
  mHighlightedChild = end;
  highlight(end, true);
}

bool CView::DispatchAction(TUI_ACTION_CODE action) {
  if (!mDelegate) return false;
  const HeldBranch held(this);
  return mDelegate->OnAction(action);
}

void CView::SendKeyCode(KEY_CODE code) {
  if (!mDelegate) return;
  const HeldBranch held(this);
  mDelegate->OnKeyCode(code);
}

void CView::PostKeyCodeToAncestor(KEY_CODE code) {
  if (CView* ancestor = GetOwnedAncestor()) ancestor->SendKeyCode(code);
}

void CView::BroadcastKeyCode(KEY_CODE code) {
  const Ref<CView> held(this);
  SendKeyCode(code);
  // Handlers reorder their siblings, so walk a copy.
  std::vector<Ref<CView>> children;
  for (CView& child : Children()) children.emplace_back(&child);
  for (const Ref<CView>& child : children) {
    // An earlier handler may have moved this child elsewhere; the Ref keeps it alive for the test,
    // and it is then skipped.
    if (child->mParent == this) child->BroadcastKeyCode(code);
  }
}

void CView::NotifyFocusIn() {
  const HeldBranch held(this);
  if (mDelegate) mDelegate->OnFocusIn();
}

void CView::NotifyFocusOut() {
  const HeldBranch held(this);
  if (mDelegate) mDelegate->OnFocusOut();
}

void CView::OnTimer(UINT32 argument) {
  const HeldBranch held(this);
  if (mDelegate) mDelegate->OnTimer(argument);
}

void CView::Deliver(PointerHandler handler, const PointerEvent& event) {
  const HeldBranch held(this);
  if (mDelegate) (*mDelegate.*handler)(event);
}

void CView::DeliverOrPassUp(PointerHandler handler, const PointerEvent& event) {
  // One view at most gets the event, and the held branch is that of the view whose delegate runs.
  if (CView* owned = mDelegate ? this : GetOwnedAncestor()) owned->Deliver(handler, event);
}

void CView::OnClick(const PointerEvent& event) { Deliver(&CUiObject::OnClick, event); }
void CView::OnThirdButton(const PointerEvent& event) { Deliver(&CUiObject::OnThirdButton, event); }
void CView::OnPointerDrag(const PointerEvent& event) { Deliver(&CUiObject::OnPointerDrag, event); }
void CView::OnPointerDown(const PointerEvent& event) { DeliverOrPassUp(&CUiObject::OnPointerDown, event); }
void CView::OnPointerUp(const PointerEvent& event) { DeliverOrPassUp(&CUiObject::OnPointerUp, event); }
void CView::OnPointerUpOutside(const PointerEvent& event) { DeliverOrPassUp(&CUiObject::OnPointerUpOutside, event); }
void CView::OnPointerEnter(const PointerEvent& event) { DeliverOrPassUp(&CUiObject::OnPointerEnter, event); }
void CView::OnPointerLeave(const PointerEvent& event) { DeliverOrPassUp(&CUiObject::OnPointerLeave, event); }
