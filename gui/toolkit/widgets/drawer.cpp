#include "gui/toolkit/widgets/drawer.h"

#include "gui/toolkit/desktop.h"
#include "gui/toolkit/ui_scale.h"
#include "gui/toolkit/widgets/focus_search.h"
#include "gui/toolkit/widgets/part_views.h"

CDrawerContainer::CDrawerContainer(CView* parent)
    : CContentPanel(parent), mLayout(mContent.SetLayout<CLinearLayout>(Axis::Vertical)) {
  mContent.SetVisible(false);
  mSlide.OnFinish = [this] { OnSlideEnd(); };
}

void CDrawerContainer::ApplyAttributes(const AttributeList& list) {
  CContentPanel::ApplyAttributes(list);
  if (mOrientation == 0 || mOrientation == 1) {
    const auto scale = mOrientation == 0 ? ScaleY : ScaleX;
    mLayout.Orientation = mOrientation == 0 ? Axis::Vertical : Axis::Horizontal;
    mLayout.StartOffset = scale(mLayoutValues.StartOffset);
    mLayout.Spacing = scale(mLayoutValues.Spacing);
  }
  OfferImage(mContent, mImages.Normal.File ? ItemImage{.File = mImages.Normal.File} : mImages.Normal);
  mContent.RunLayout();
}

void CDrawerContainer::OnPointerEnter(const PointerEvent& event) {
  const CView& view = *GetView();
  if (mOpen || mSlide.IsRunning() || event.X < view.GetWidth() - DRAWER_HOT_ZONE || event.Y > DRAWER_HOT_ZONE) return;
  if (!mHome) mHome = {view.GetX(), view.GetY()};
  Slide(true);
}

void CDrawerContainer::OnPointerLeave(const PointerEvent& event) {
  if (mOpen && !mSlide.IsRunning() && event.Hit->GetScreenX() + event.X < GetView()->GetScreenX()) Slide(false);
}

void CDrawerContainer::Slide(bool open) {
  mOpen = open;
  mSlide.Start();
  for (CView& child : mContent.Children()) DesktopAddFocusEntry(child, open);
}

void CDrawerContainer::OnSlideStep(double progress) {
  CView& view = *GetView();
  const INT32 away = mHome->X + view.GetWidth();
  view.SetPosition(mOpen ? Interpolate(away, mHome->X, progress) : Interpolate(mHome->X, away, progress), mHome->Y);
  view.SetVisible(true);
  mContent.SetVisible(true);
}

void CDrawerContainer::OnSlideEnd() {
  GetView()->SetX(mHome->X);
  GetView()->SetVisible(mOpen);
  mContent.SetVisible(mOpen);
}

bool CDrawerContainer::OnAction(TUI_ACTION_CODE action) {
  if (action != TUI_ACT_UP && action != TUI_ACT_DOWN) return false;
  return StepFocus(*GetView(), action == TUI_ACT_UP ? Direction::Backward : Direction::Forward);
}

void CDrawerContainer::OnKeyCode(KEY_CODE code) {
  if (code == KEY_CODE_UP || code == KEY_CODE_DOWN) {
    OnAction(ActionOfKeyCode(code));
  } else if (code == VIEW_CODE_FOCUS_IN) {
    PassFocusUp(*GetView());
  } else {
    GetView()->PostKeyCodeToAncestor(code);
  }
}
