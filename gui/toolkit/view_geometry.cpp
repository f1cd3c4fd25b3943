// CView: position, size, alignment and layout.

#include "gui/toolkit/drawable.h"
#include "gui/toolkit/render_manager.h"

namespace {

// A layout whose passes never agree must not hang the firmware.
constexpr int kMaxLayoutPasses = 8;

struct HeldLayout {
  UINTN Depth;
  WeakView View;

  bool operator<(const HeldLayout& other) const { return Depth < other.Depth; }
};

int gLayoutHolds = 0;
// A heap, the deepest view on top.
std::vector<HeldLayout> gHeldLayouts;

UINTN DepthOf(const CView& view) {
  UINTN depth = 0;
  for (const CView* ancestor = view.GetParent(); ancestor; ancestor = ancestor->GetParent()) ++depth;
  return depth;
}

INT32 AlignedPosition(VIEW_ALIGN align, INT32 extent, INT32 parentExtent, INT32 margin) {
  if (align == VIEW_ALIGN_START) return margin;
  if (align == VIEW_ALIGN_CENTER) return (parentExtent - extent) / 2;
  return parentExtent - margin - extent;
}

INT32 ShiftInside(INT32 start, INT32 end, INT32 containerStart, INT32 containerEnd) {
  if (start < containerStart) return containerStart - start;
  return end > containerEnd ? containerEnd - end : 0;
}

}  // namespace

void CView::SetX(INT32 x) { SetCoordinate(mX, x, VIEW_NOTIFY_X, &CUiObject::OnXChanged); }
void CView::SetY(INT32 y) { SetCoordinate(mY, y, VIEW_NOTIFY_Y, &CUiObject::OnYChanged); }
void CView::SetWidth(INT32 width) { SetExtent(mWidth, width, VIEW_NOTIFY_WIDTH, &CUiObject::OnWidthChanged); }
void CView::SetHeight(INT32 height) { SetExtent(mHeight, height, VIEW_NOTIFY_HEIGHT, &CUiObject::OnHeightChanged); }

void CView::SetPosition(INT32 x, INT32 y) {
  SetX(x);
  SetY(y);
}

void CView::SetSize(INT32 width, INT32 height) {
  SetWidth(width);
  SetHeight(height);
}

void CView::SetCoordinate(INT32& coordinate, INT32 value, VIEW_NOTIFY_CODE code, void (CUiObject::*hook)()) {
  // Placed from elsewhere, the rows of a kept list are no longer as their layout stacked them.
  if (&coordinate == &mY && mParent && mParent->mKeepsRows) {
    if (value == LaidY()) return OnGeometrySet(false, code, hook);
    mParent->DropStack();
  }
  const bool changed = coordinate != value;
  if (changed && IsRowOutOfSight()) {
    const INT32 was = std::exchange(coordinate, value);
    if (IsRowOutOfSight()) {
      // A row that a long list's layout moves from out of sight to out of sight lags, as if the list had scrolled.
      OnPlacementChanged();
      mParent->TakeInMovedChild(*this);
      OnGeometrySet(changed, code, hook);
      return;
    }
    coordinate = was;
  }
  if (changed) {
    Invalidate();
    coordinate = value;
    OnPlacementChanged();
    UpdateScreenPosition();
    Invalidate();
  }
  OnGeometrySet(changed, code, hook);
}

// Where it is, not where it was last worked out to be, against the rows of the screen that a long list keeps in step.
bool CView::IsRowOutOfSight() const {
  if (!mParent || !mParent->mStacked || mPositionOrigin != mParent || mParent->Lags()) return false;
  const INT32 top = mY + mParent->mScreenY;
  return top + mHeight <= -1 || top >= GetRenderManager().GetScreenRect().Bottom + 1;
}

void CView::SetExtent(INT32& extent, INT32 value, VIEW_NOTIFY_CODE code, void (CUiObject::*hook)()) {
  const bool changed = extent != value;
  if (changed) {
    Invalidate();
    extent = value;
    OnExtentChanged();
    // A long list that grows or shrinks keeps the area of its rows.
    if (mStacked && KeepsAreaAsItGrows()) {
      mSubtreeArea = mSubtreeArea.Joined(HeldScreenRect());
    } else {
      OnSubtreeAreaChanged();
    }
    mSurface.Free();
    mFlatValid = false;
    Invalidate();
  }
  RunLayout();
  if (mParent) mParent->NotifyLayoutChanged();
  ApplyAlignment();
  RequestRender(changed);
  OnGeometrySet(changed, code, hook);
  if (mKeepInsideContainer) MoveInsideContainer();
}

void CView::OnGeometrySet(bool changed, VIEW_NOTIFY_CODE code, void (CUiObject::*hook)()) {
  NotifyListeners(code);
  if (mDelegate) (*mDelegate.*hook)();
  if (changed && mParent) mParent->OnChildGeometryChanged(!mQuietGeometry);
}

// A list that keeps its rows stacked counts each of them.
void CView::SetQuietGeometry(bool on) {
  if (std::exchange(mQuietGeometry, on) != on && mParent) mParent->DropStack();
}

void CView::SetPositionOrigin(CView* origin) {
  if (origin == this || (origin && origin->IsInside(*this))) return;
  Invalidate();
  mPositionOrigin = origin;
  OnPlacementChanged();
  if (origin && origin != mParent) origin->mHasFollowers = true;
  UpdateScreenPosition();
  Invalidate();
  RequestRender(true);
  SetPosition(mX, mY);
}

void CView::UpdateScreenPosition(bool withOrigin) {
  const INT32 x = mX + (mPositionOrigin ? mPositionOrigin->mScreenX : 0);
  const INT32 y = LaidY() + (mPositionOrigin ? mPositionOrigin->mScreenY : 0);
  if (x == mScreenX && y == mScreenY) return;
  const INT32 dx = x - mScreenX;
  const INT32 dy = y - mScreenY;
  mScreenX = x;
  mScreenY = y;
  // The pass finds out whether it left the screen, or came back onto it without its surface.
  WantRenderVisit();
  if (mNeedsRender) GetRenderManager().RequestRenderPass();
  const bool asOne = UpdateChildrensScreenPositions(dy);
  // The tree moves as one, and so does its area, unless a child stays with another origin. Rotated, the area is
  // rounded anew.
  if (mRotation != 0 || !asOne) {
    OnSubtreeAreaChanged();
  } else {
    if (!mSubtreeAreaStale) mSubtreeArea = mSubtreeArea.Moved(dx, dy);
    if (!withOrigin && mParent && mParent->TakesInChildrensAreas()) mParent->OnSubtreeAreaChanged();
  }
  if (!mHasFollowers) return;
  CView* top = this;
  while (top->mParent) top = top->mParent;
  top->UpdateFollowersOf(*this);
}

bool CView::UpdateChildrensScreenPositions(INT32 dy) {
  if (LetsChildrenLag()) {
    mFlatValid = false;
    // Finding them brings them up to date: those that were in sight, so that the pass takes their surfaces, and
    // those that are now.
    ChildrenMeetingRows(dy - 1, GetRenderManager().GetScreenRect().Bottom + dy + 1);
    ChildrenInSight();
    return true;
  }
  bool asOne = true;
  for (CView& child : Children()) {
    if (child.mPositionOrigin == this) {
      child.UpdateScreenPosition(true);
    } else {
      mFlatValid = false;
      asOne = false;
    }
  }
  return asOne;
}

void CView::CatchUp() const {
  // Catching up changes where the views are known to be, not where they are.
  auto* const self = const_cast<CView*>(this);
  for (;;) {
    CView* laggard = nullptr;
    for (CView* view = self; view; view = view->mPositionOrigin) {
      if (view->Lags()) laggard = view;
    }
    if (!laggard) return;
    laggard->UpdateScreenPosition(true);
  }
}

void CView::UpdateFollowersOf(const CView& origin) {
  if (mPositionOrigin == &origin && mParent != &origin) {
    Invalidate();
    UpdateScreenPosition();
    Invalidate();
  }
  for (CView& child : Children()) child.UpdateFollowersOf(origin);
}

bool CView::IntersectsScreen() const { return GetScreenRect().Overlaps(GetRenderManager().GetScreenRect()); }

CView* CView::HitTest(INT32 screenX, INT32 screenY, bool pointerOnly) {
  CatchUp();
  return HitTestCaughtUp(screenX, screenY, pointerOnly);
}

// Of a long list's rows only those in sight can be under the pointer.
CView* CView::HitTestCaughtUp(INT32 screenX, INT32 screenY, bool pointerOnly) {
  if (!mVisible) return nullptr;
  const bool inside = HeldScreenRect().Contains(screenX, screenY);
  if (mClipChildren && !inside) return nullptr;
  const ChildSpan children = ChildrenInSight();
  for (CView* child = children.Last; child; child = children.Previous(*child)) {
    CView* hit = child->HitTestCaughtUp(screenX, screenY, pointerOnly);
    if (hit && (!pointerOnly || hit->mPointerEnabled)) return hit;
  }
  return inside ? this : nullptr;
}

void CView::MoveInsideContainer() {
  const CView* container = GetContainer();
  if (!container) return;
  const gfx::IntRect outer = container->GetScreenRect();
  const gfx::IntRect own = GetScreenRect();
  const INT32 dx = ShiftInside(own.Left, own.Right, outer.Left, outer.Right);
  const INT32 dy = ShiftInside(own.Top, own.Bottom, outer.Top, outer.Bottom);
  if (dx != 0 || dy != 0) SetPosition(mX + dx, LaidY() + dy);
}

void CView::SetHAlign(VIEW_ALIGN align) {
  mHAlign = align;
  if (align != VIEW_ALIGN_NONE && mParent) mParent->mAlignsChildren = true;
  ApplyAlignment();
  RequestRender(false);
}

void CView::SetVAlign(VIEW_ALIGN align) {
  mVAlign = align;
  if (align != VIEW_ALIGN_NONE && mParent) mParent->mAlignsChildren = true;
  ApplyAlignment();
  RequestRender(false);
}

// An aligned view's place depends on its own size and its parent's, and so only those two move it. The rows of a
// long list are not aligned, and their list need not visit them.
void CView::ApplyAlignment() {
  AlignInParent();
  if (!mAlignsChildren) return;
  for (CView& child : Children()) child.AlignInParent();
}

void CView::AlignInParent() {
  if (!mParent) return;
  if (mHAlign < VIEW_ALIGN_NONE) SetX(AlignedPosition(mHAlign, mWidth, mParent->mWidth, mMarginX));
  if (mVAlign < VIEW_ALIGN_NONE) SetY(AlignedPosition(mVAlign, mHeight, mParent->mHeight, mMarginY));
}

// Every child that a pass moves asks for another pass. Nested, those would go as deep as there are children, on a
// small stack; so they are folded into one that follows.
void CView::RunLayout() {
  if (!mLayout) return;
  mLayoutStale = true;
  if (mLayoutRunning) return;
  mLayoutRunning = true;
  for (int pass = 0; pass < kMaxLayoutPasses && std::exchange(mLayoutStale, false); ++pass) {
    mLayout->Layout(*this);
    if (mLayoutStale) AutoSizeToChildren();
  }
  mLayoutRunning = false;
}

void CView::RunLayoutOrHold() {
  if (!DeferLayout(false, false)) RunLayout();
}

void CView::NotifyLayoutChanged() {
  if (DeferLayout(false, true)) return;
  RunLayout();
  NotifyListeners(VIEW_NOTIFY_LAYOUT);
}

bool CView::DeferLayout(bool autoSize, bool notify) {
  if (gLayoutHolds == 0 || !mLayout || mLayoutRunning) return false;
  mHeldAutoSize |= autoSize;
  mHeldNotify |= notify;
  if (!std::exchange(mLayoutHeld, true)) LayoutHold::Hold(*this);
  return true;
}

void CView::OnChildGeometryChanged(bool notify) {
  if (notify && DeferLayout(true, true)) return;
  // A pass measures the children once at its end, not after each that it moves.
  if (!notify || !mLayoutRunning) AutoSizeToChildren();
  if (notify) NotifyLayoutChanged();
}

void CView::AutoSizeToChildren() {
  if (!mAutoSize && !mAutoWidth && !mAutoHeight) return;
  // A drawable's inner view follows this one, less a margin on both sides. Without the far margin, each would
  // shrink the other for ever.
  const CDrawable* drawable = mDelegate ? mDelegate->AsDrawable() : nullptr;
  const CView* inner = drawable ? drawable->GetInnerView() : nullptr;
  // Kept rows reach as far down as the last one shown; they are kept only for a list that follows their height alone.
  if (mKeepsRows) {
    auto last = mRows.rbegin();
    while (last != mRows.rend() && !(*last)->mVisible) ++last;
    mChildrensBottom = last == mRows.rend() ? 0 : std::max(0, (*last)->LaidY() + (*last)->mHeight);
  } else if (mChildrenMoved || inner) {
    // The children are measured again only after one of them was placed anew: a pass over a long list measures once.
    mChildrenMoved = false;
    mChildrensRight = 0;
    mChildrensBottom = 0;
    for (const CView& child : Children()) {
      if (!child.mVisible) continue;
      const bool isInner = &child == inner;
      mChildrensRight = std::max(mChildrensRight, child.mX + child.mWidth + (isInner ? child.mMarginX : 0));
      mChildrensBottom = std::max(mChildrensBottom, child.mY + child.mHeight + (isInner ? child.mMarginY : 0));
    }
  }
  if (mAutoSize || mAutoWidth) {
    const INT32 width = mChildrensRight;
    if (width != mWidth && width + mAutoWidthPadding != mWidth) SetWidth(width + mAutoWidthPadding);
  }
  if (mAutoSize || mAutoHeight) {
    const INT32 height = mChildrensBottom;
    if (height != mHeight) SetHeight(height);
  }
}

LayoutHold::LayoutHold() { ++gLayoutHolds; }

void LayoutHold::Hold(CView& view) {
  gHeldLayouts.push_back({DepthOf(view), &view});
  std::push_heap(gHeldLayouts.begin(), gHeldLayouts.end());
}

// Still held, so that what the passes change in a parent waits for its own turn.
LayoutHold::~LayoutHold() {
  if (gLayoutHolds == 1) {
    while (!gHeldLayouts.empty()) {
      std::pop_heap(gHeldLayouts.begin(), gHeldLayouts.end());
      CView* view = gHeldLayouts.back().View;
      gHeldLayouts.pop_back();
      if (!view) continue;
      view->mLayoutHeld = false;
      if (std::exchange(view->mHeldAutoSize, false)) view->AutoSizeToChildren();
      view->RunLayout();
      if (std::exchange(view->mHeldNotify, false)) view->NotifyListeners(VIEW_NOTIFY_LAYOUT);
    }
    std::vector<HeldLayout>().swap(gHeldLayouts);
  }
  --gLayoutHolds;
}
