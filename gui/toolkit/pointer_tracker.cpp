#include "gui/toolkit/pointer_tracker.h"

#include "gui/toolkit/focus_list.h"
#include "gui/toolkit/screen_root.h"

namespace {

CView* ViewAt(INT32 x, INT32 y) {
  CView* root = GetRootView();
  return root ? root->HitTest(x, y, true) : nullptr;
}

bool IsInTree(const CView& view) {
  const CView* root = GetRootView();
  return root && (&view == root || view.IsInside(*root));
}

PointerEvent EventFor(const CView& receiver, INT32 x, INT32 y, CView* hit) {
  return {x - receiver.GetScreenX(), y - receiver.GetScreenY(), hit};
}

bool IsNear(INT32 a, INT32 b) { return std::max(a, b) - std::min(a, b) <= CPointerTracker::CLICK_TOLERANCE_PX; }

}  // namespace

void CPointerTracker::OnMove(INT32 x, INT32 y) {
  mPressPoint.reset();
  const Ref<CView> hit = ViewAt(x, y);
  if (mHovered && mHovered != hit.Get()) {
    CView* left = std::exchange(mHovered, nullptr);
    left->OnPointerLeave(EventFor(*left, x, y, left));
  }
  if (mPressed) {
    mPressed->OnPointerDrag(EventFor(*mPressed, x, y, hit.Get()));
  } else if (hit && IsInTree(*hit)) {
    mHovered = hit.Get();
    hit->OnPointerEnter(EventFor(*hit, x, y, hit.Get()));
  }
  Captures.ForEach([x, y](CPointerCapture& capture) { capture.OnMove(x, y); });
}

void CPointerTracker::OnLeftDown(INT32 x, INT32 y) {
  CView* hit = ViewAt(x, y);
  if (!hit) return;
  mPressed = hit;
  mPressPoint = {x, y};
  hit->OnPointerDown(EventFor(*hit, x, y, hit));
}

void CPointerTracker::OnLeftUp(INT32 x, INT32 y) {
  const bool isClick = mPressPoint && IsNear(x, mPressPoint->X) && IsNear(y, mPressPoint->Y);
  mPressPoint.reset();
  CView* pressed = std::exchange(mPressed, nullptr);
  if (!pressed) {
    Captures.Clear();
    return;
  }
  const HeldBranch held(pressed);
  const Ref<CView> hit = ViewAt(x, y);
  CView* focused = GetFocusList().GetFocused();
  const bool focusIsElsewhere = focused && focused != pressed;

  if (focusIsElsewhere) focused->OnPointerUpOutside(EventFor(hit ? *hit : *pressed, x, y, hit.Get()));
  if (IsInTree(*pressed)) pressed->OnPointerUp(EventFor(*pressed, x, y, hit.Get()));
  // Also the drags that the release didn't reach, which would otherwise follow the pointer for ever.
  Captures.Clear();
  if (!isClick) return;
  if (focusIsElsewhere) GetFocusList().SetFocus(pressed);
  if (IsInTree(*pressed)) pressed->OnClick(EventFor(*pressed, x, y, hit.Get()));
}

void CPointerTracker::OnThirdButton(INT32 x, INT32 y) {
  if (CView* hit = ViewAt(x, y)) hit->OnThirdButton(EventFor(*hit, x, y, hit));
}

void CPointerTracker::CancelPress() {
  mPressPoint.reset();
  OnLeftUp(0, 0);
}

void CPointerTracker::ForgetHoverIn(const CView& tree) {
  if (mHovered && (mHovered == &tree || mHovered->IsInside(tree))) mHovered = nullptr;
}

void CPointerTracker::Forget(const CView& view) {
  if (mPressed == &view) mPressed = nullptr;
  if (mHovered == &view) mHovered = nullptr;
}

CPointerTracker& GetPointerTracker() {
  static CPointerTracker tracker;
  return tracker;
}
