// CView: among many children stacked from top to bottom, the few that meet a band of the screen, which alone follow
// the list on the screen as it moves; and the rows that a layout keeps stacked, which after a change to one of them
// move by one offset in the list's index rather than each being placed again.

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
  if (mParent) mParent->DropStack();
}

void CView::OnExtentChanged() {
  if (!mParent || !mParent->mKeepsRows) return OnPlacementChanged();
  mParent->mRowsChanged.push_back(mRowIndex);
}

void CView::DropStack() {
  mStackStale = true;
  mChildrenMoved = true;
  if (!std::exchange(mKeepsRows, false)) return;
  for (UINTN row = 0; row < mRows.size(); ++row) mRows[row]->mY = mRowTops[row];
  mRows.clear();
  mRowTops.clear();
  mRowsChanged.clear();
  // Its area has yet to take theirs in, and will from every child.
  if (!mRowsToTakeIn.empty()) {
    mRowsToTakeIn.clear();
    OnSubtreeAreaChanged();
  }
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
  if (mKeepsRows) return KeptRowsMeetingRows(top, bottom);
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
  if (mKeepsRows) return true;
  if (mStackStale) IndexStack();
  return mStacked;
}

// A hidden row takes no room, where it would lie.
CView::ChildSpan CView::KeptRowsMeetingRows(INT32 top, INT32 bottom) const {
  const INT32 localTop = top - mScreenY;
  const INT32 localBottom = bottom - mScreenY;
  UINTN first = 0;
  for (UINTN end = mRows.size(); first < end;) {
    const UINTN row = (first + end) / 2;
    if (mRowTops[row] + (mRows[row]->mVisible ? mRows[row]->mHeight : 0) <= localTop) {
      first = row + 1;
    } else {
      end = row;
    }
  }
  const auto tops = mRowTops.begin();
  const auto after =
      std::partition_point(tops + first, tops + mRows.size(), [&](INT32 rowTop) { return rowTop < localBottom; });
  const UINTN last = after - tops;
  if (first == last) return {};
  for (UINTN row = first; row < last; ++row) {
    if (mRows[row]->mVisible) mRows[row]->CatchUpWithOrigin();
  }
  return {mRows[first], mRows[last - 1]};
}

void CView::KeepChildrenStacked(INT32 start, INT32 spacing) {
  if (mKeepsRows || spacing < 0 || mAutoSize || mAutoWidth || mDelegate) return;
  UINTN count = 0;
  for (const CView* child = mFirstChild; child && count < kLeastStacked; child = child->mNextSibling) ++count;
  if (count < kLeastStacked) return;
  INT32 top = start;
  for (CView& child : Children()) {
    const bool placed = !child.mVisible || child.mY == top;
    if (child.mPositionOrigin != this || child.mQuietGeometry || child.mVAlign != VIEW_ALIGN_NONE || !placed) {
      mRows.clear();
      mRowTops.clear();
      return;
    }
    child.mRowIndex = static_cast<UINT32>(mRows.size());
    mRows.push_back(&child);
    mRowTops.push_back(top);
    if (child.mVisible) top += child.mHeight + spacing;
  }
  mRowTops.push_back(top);
  mRowsChanged.clear();
  mRowStart = start;
  mRowSpacing = spacing;
  mKeepsRows = true;
  mStacked = true;
  mStackStale = false;
}

bool CView::PlaceKeptChildren(INT32 start, INT32 spacing) {
  if (!mKeepsRows) return false;
  if (start != mRowStart || spacing != mRowSpacing) {
    DropStack();
    return false;
  }
  PlaceChangedRows();
  return true;
}

// The rows in sight that move are painted again where they were and where they land, as if each had been placed;
// those that leave the screen learn so, and the next pass takes their surfaces.
void CView::PlaceChangedRows() {
  if (mRowsChanged.empty()) return;
  std::sort(mRowsChanged.begin(), mRowsChanged.end());
  mRowsChanged.erase(std::unique(mRowsChanged.begin(), mRowsChanged.end()), mRowsChanged.end());
  const UINT32 first = mRowsChanged.front();
  const ChildSpan before = ChildrenInSight();
  InvalidateRowsFrom(before, first);
  // Each row that changed moves those up to the next one that did, by what all of them before it changed, so that
  // however many changed the index is walked once.
  const gfx::IntRect area = mSubtreeArea;
  INT32 shift = 0;
  for (auto changed = mRowsChanged.begin(); changed != mRowsChanged.end(); ++changed) {
    const UINTN row = *changed;
    const UINTN last = changed + 1 == mRowsChanged.end() ? mRows.size() : changed[1];
    const INT32 extent = mRows[row]->mVisible ? mRows[row]->mHeight + mRowSpacing : 0;
    const INT32 moved = std::exchange(shift, mRowTops[row] + extent - mRowTops[row + 1]);
    for (UINTN top = row + 1; top <= last; ++top) mRowTops[top] += shift;
    if (shift == moved || !TakesInChildrensAreas()) continue;
    // The rows after it land inside the list's area moved with them.
    if (KeepsAreaAsItGrows()) {
      mSubtreeArea = mSubtreeArea.Joined(area.Moved(0, shift));
    } else {
      OnSubtreeAreaChanged();
    }
  }
  mRowsChanged.clear();
  for (CView* row = before.First; row; row = before.Next(*row)) {
    if (row->mVisible) row->CatchUpWithOrigin();
  }
  InvalidateRowsFrom(ChildrenInSight(), first);
}

void CView::InvalidateRowsFrom(ChildSpan rows, UINT32 first) {
  for (CView* row = rows.First; row; row = rows.Next(*row)) {
    if (row->mRowIndex >= first) row->Invalidate();
  }
}

// A row whose area changed is taken in where it lands, rather than the list's area being worked out from every row.
void CView::TakeInChangedRows() const {
  for (const CView* row : mRowsToTakeIn) {
    const CView* origin = row->mPositionOrigin;
    const gfx::IntRect its = row->SubtreeArea();
    mSubtreeArea = mSubtreeArea.Joined(
        its.Moved(row->mX + origin->mScreenX - row->mScreenX, row->LaidY() + origin->mScreenY - row->mScreenY));
  }
  mRowsToTakeIn.clear();
}
