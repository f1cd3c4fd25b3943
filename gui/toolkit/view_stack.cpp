// CView: among many children stacked from top to bottom, the few that meet a band of the screen, which alone follow
// the list on the screen as it moves.

#include <algorithm>

#include "gui/toolkit/render_manager.h"
#include "gui/toolkit/view.h"

namespace {

// Below this, walking the children costs no more than finding them.
constexpr UINTN kLeastStacked = 32;

}  // namespace

CView* CView::ChildSpan::Next(const CView& child) const { return &child == Last ? nullptr : child.mNextSibling; }

CView* CView::ChildSpan::Previous(const CView& child) const { return &child == First ? nullptr : child.mPrevSibling; }

void CView::OnPlacementChanged() {
  if (!mParent) return;
  mParent->mStackStale = true;
  mParent->mChildrenMoved = true;
}

// The children count only while each shown one lies at or below the one before, measured from this view, and ends
// there too: a long list as its layout leaves it.
void CView::IndexStack() const {
  mStackStale = false;
  mStacked = false;
  // A long list is indexed again after each change to it, into the room that it had.
  mStack.clear();
  UINTN count = 0;
  for (const CView* child = mFirstChild; child && count < kLeastStacked; child = child->mNextSibling) ++count;
  if (count < kLeastStacked) return;
  for (CView& child : Children()) {
    if (!child.mVisible) continue;
    const CView* before = mStack.empty() ? nullptr : mStack.back();
    const bool below = !before || (child.mY >= before->mY && child.mY + child.mHeight >= before->mY + before->mHeight);
    if (child.mPositionOrigin != this || !below) {
      mStack.clear();
      return;
    }
    mStack.push_back(&child);
  }
  mStacked = true;
}

CView::ChildSpan CView::ChildrenMeetingRows(INT32 top, INT32 bottom) const {
  if (mStackStale) IndexStack();
  if (!mStacked) return {mFirstChild, mLastChild};
  const INT32 localTop = top - mScreenY;
  const INT32 localBottom = bottom - mScreenY;
  const auto first = std::ranges::partition_point(
      mStack, [localTop](const CView* child) { return child->mY + child->mHeight <= localTop; });
  const auto after =
      std::partition_point(first, mStack.end(), [localBottom](const CView* child) { return child->mY < localBottom; });
  if (first == after) return {};
  for (auto child = first; child != after; ++child) (*child)->CatchUpWithOrigin();
  return {*first, *(after - 1)};
}

CView::ChildSpan CView::ChildrenInSight() const {
  return ChildrenMeetingRows(-1, GetRenderManager().GetScreenRect().Bottom + 1);
}

bool CView::LetsChildrenLag() const {
  if (mStackStale) IndexStack();
  return mStacked;
}
