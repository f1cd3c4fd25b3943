// CView: its life and its place in the tree.

#include "gui/toolkit/focus_list.h"
#include "gui/toolkit/item_base.h"
#include "gui/toolkit/pointer_tracker.h"
#include "gui/toolkit/render_manager.h"

CView::CView(CView* parent) {
  if (!parent) return;
  mForegroundColor = parent->mForegroundColor;
  parent->AddChild(*this);
}

CView::~CView() {
  mReferences = 1;  // a Ref that the delegate's destructor takes must not destroy the view again
  LeaveInput();
  SetBlurBehind(false);
  mDelegate.reset();
  mLayout.reset();
  while (mFirstChild) Disown(*mFirstChild);
  while (!mSubscriptions.empty()) RemoveListener(*mSubscriptions.back().Listener);
  while (mWeakPointers) *mWeakPointers = nullptr;
}

void CView::Release() {
  if (--mReferences == 0) delete this;
}

void CView::LeaveInput() {
  GetFocusList().Remove(*this);
  GetPointerTracker().Forget(*this);
  if (gFocusedView == this) gFocusedView = nullptr;
}

void CView::LeaveInputWithChildren() {
  LeaveInput();
  for (CView& child : Children()) child.LeaveInputWithChildren();
}

CView* CView::GetOwnedAncestor() const {
  CView* ancestor = mParent;
  while (ancestor && !ancestor->mDelegate) ancestor = ancestor->mParent;
  return ancestor;
}

CView* CView::GetContainer() const {
  CView* ancestor = mParent;
  while (ancestor && !ancestor->mClipChildren) ancestor = ancestor->mParent;
  return ancestor ? ancestor : GetRenderManager().GetScreenView();
}

bool CView::IsInside(const CView& ancestor) const {
  for (const CView* view = mParent; view; view = view->mParent) {
    if (view == &ancestor) return true;
  }
  return false;
}

CView* CView::FindByTag(UINTN tag) {
  if (mTag == tag) return this;
  for (CView& child : Children()) {
    if (CView* found = child.FindByTag(tag)) return found;
  }
  return nullptr;
}

void CView::LinkChild(CView& child, CView* before) {
  DropStack();
  child.mNextSibling = before;
  child.mPrevSibling = before ? before->mPrevSibling : mLastChild;
  (child.mPrevSibling ? child.mPrevSibling->mNextSibling : mFirstChild) = &child;
  (before ? before->mPrevSibling : mLastChild) = &child;
}

void CView::UnlinkChild(CView& child) {
  DropStack();
  (child.mPrevSibling ? child.mPrevSibling->mNextSibling : mFirstChild) = child.mNextSibling;
  (child.mNextSibling ? child.mNextSibling->mPrevSibling : mLastChild) = child.mPrevSibling;
  child.mPrevSibling = child.mNextSibling = nullptr;
}

void CView::AddChild(CView& child) {
  child.AddRef();
  child.RemoveFromParent();
  LinkChild(child, nullptr);
  child.mParent = this;
  if (child.mHAlign < VIEW_ALIGN_NONE || child.mVAlign < VIEW_ALIGN_NONE) mAlignsChildren = true;
  // What waits below the child, put there before it joined this tree, must be found from here.
  child.mRenderVisit = true;
  ++mChildrenToVisit;
  WantRenderVisit();
  OnSubtreeAreaChanged();
  const bool followsChildOrigin = mChildOrigin && !child.mPositionOrigin && !child.mIgnoreChildOrigin;
  child.SetPositionOrigin(followsChildOrigin ? GetChildOrigin() : this);
}

void CView::NotifyChildAdded(CView& child) {
  if (mLayout) mLayout->OnChildAdded(*this, child);
}

// Takes the child out of the tree and drops the parent's reference.
void CView::Disown(CView& child) {
  if (child.mRenderVisit) --mChildrenToVisit;
  OnSubtreeAreaChanged();
  UnlinkChild(child);
  child.mParent = nullptr;
  child.mPositionOrigin = nullptr;
  if (child.mReferences > 1) child.LeaveInputWithChildren();
  child.Release();
}

void CView::RemoveChild(CView& child) {
  if (child.mParent != this) return;
  const Ref<CView> held(&child);
  child.Invalidate();
  Disown(child);
  if (mLayout) mLayout->OnChildRemoved(*this, child);
}

void CView::RemoveFromParent() {
  if (mParent) mParent->RemoveChild(*this);
}

void CView::MoveChild(CView& child, CView* before) {
  if (child.mParent != this || &child == before || child.mNextSibling == before) return;
  UnlinkChild(child);
  LinkChild(child, before);
  child.Invalidate();
}

void CView::BringChildToFront(CView& child) { MoveChild(child, nullptr); }

void CView::SendChildToBack(CView& child) { MoveChild(child, mFirstChild); }

void CView::BringToFront() {
  if (!mParent) return;
  mParent->BringChildToFront(*this);
  NotifyListeners(VIEW_NOTIFY_RAISED);
}

void CView::SendToBack() {
  if (mParent) mParent->SendChildToBack(*this);
}

void CView::ReorderChildren(std::span<CView* const> order) {
  // From the end, so that a child that is already in its place isn't touched.
  CView* before = nullptr;
  for (auto child = order.rbegin(); child != order.rend(); ++child) {
    if ((*child)->mParent != this) continue;
    MoveChild(**child, before);
    before = *child;
  }
}

// A view that the pass never reached since it left the screen may still carry the mark, and so stop the walk up
// early; but a view that returns from there has every view below it visited, as all of them lost their surfaces.
void CView::WantRenderVisit() {
  for (CView* view = this; view && !view->mRenderVisit; view = view->mParent) {
    view->mRenderVisit = true;
    if (view->mParent) ++view->mParent->mChildrenToVisit;
  }
}

// A view whose area leaves its children's out keeps it when they change, and so do the views above it. A list that
// keeps its rows takes a row's new area in when it is next asked for its own.
void CView::OnSubtreeAreaChanged() {
  for (CView* view = this; view && !view->mSubtreeAreaStale; view = view->mParent) {
    view->mSubtreeAreaStale = true;
    CView* parent = view->mParent;
    if (parent && parent->mKeepsRows && parent->KeepsAreaAsItGrows()) {
      parent->mRowsToTakeIn.push_back(view);
      break;
    }
    if (parent && !parent->TakesInChildrensAreas()) break;
  }
}

// The area grows rather than being worked out again from every child. It may then hold more than shows, which costs
// only what is painted again for nothing where rows of a long list moved out of sight or the list shrank.
bool CView::KeepsAreaAsItGrows() const {
  const bool alone = !mParent || !mParent->TakesInChildrensAreas();
  return !mSubtreeAreaStale && alone && mVisible && !mClipChildren && mRotation == 0 && !mShadowEnabled;
}

void CView::TakeInMovedChild(const CView& child) {
  if (!TakesInChildrensAreas()) return;
  if (!KeepsAreaAsItGrows()) {
    OnSubtreeAreaChanged();
    return;
  }
  // Where the child's tree lands once it catches up.
  const INT32 dx = child.mX + child.mPositionOrigin->mScreenX - child.mScreenX;
  const INT32 dy = child.LaidY() + child.mPositionOrigin->mScreenY - child.mScreenY;
  mSubtreeArea = mSubtreeArea.Joined(child.SubtreeArea().Moved(dx, dy));
}

HeldBranch::HeldBranch(CView* view) {
  for (; view && mNearCount < kNearViews; view = view->GetParent()) {
    view->AddRef();
    mNear[mNearCount++] = view;
  }
  for (; view; view = view->GetParent()) mFar.emplace_back(view);
}

// The view first, then its ancestors: each lets go of a tree that still holds it.
HeldBranch::~HeldBranch() {
  for (size_t i = 0; i < mNearCount; ++i) mNear[i]->Release();
}
