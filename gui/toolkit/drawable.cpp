#include "gui/toolkit/drawable.h"

CDrawable::CDrawable(CView* parent) : CUiObject(parent), mInnerView(&Create<CView>(GetView())) {
  mInnerView->SetClipChildren(true);
  SetInnerMarginX(mInnerMarginX);
  SetInnerMarginY(mInnerMarginY);
  GetView()->SetHasContent(true);
  AnnounceToParent();
}

void CDrawable::SetInnerMarginX(INT32 margin) {
  mInnerView->SetMarginX(margin);
  mInnerView->SetX(margin);
  if (std::exchange(mInnerMarginX, margin) != margin && GetView()->GetWidth() != 0) OnWidthChanged();
}

void CDrawable::SetInnerMarginY(INT32 margin) {
  mInnerView->SetMarginY(margin);
  mInnerView->SetY(margin);
  if (std::exchange(mInnerMarginY, margin) != margin && GetView()->GetHeight() != 0) OnHeightChanged();
}

void CDrawable::OnWidthChanged() { mInnerView->SetWidth(GetView()->GetWidth() - 2 * mInnerMarginX); }

void CDrawable::OnHeightChanged() { mInnerView->SetHeight(GetView()->GetHeight() - 2 * mInnerMarginY); }

void CDrawable::Draw(COffscreenSurface& surface) {
  const CView& view = *GetView();
  const gfx::Rect box = gfx::Rect::From(gfx::IntRect{0, 0, view.GetWidth(), view.GetHeight()}.Grown(-mInset));
  const auto radius = static_cast<float>(mCornerRadius);
  if (view.GetBoxGlow()) {
    surface.Canvas().FillRoundRect(box, radius,
                                   {.Ink = mGlowColor, .AntiAlias = true, .Blur = {mInset - 2, gfx::BlurStyle::Outer}});
  }
  const bool bordered = view.GetBoxBorder() && gfx::AlphaOf(mBorderColor) != 0;
  if (bordered) {
    // On the box's outermost pixels: centred on its edge, the line would be a dim smear over two.
    surface.Canvas().StrokeRoundRect(box.Grown(-0.5F), radius,
                                     {.Ink = mBorderColor, .StrokeWidth = 1, .AntiAlias = true});
  }
  if (view.GetBoxFill() && gfx::AlphaOf(mFillColor) != 0) {
    surface.Canvas().FillRoundRect(bordered ? box.Grown(-1) : box, radius, {.Ink = mFillColor, .AntiAlias = true});
  }
}

void CDrawable::OnPointerDown(const PointerEvent& event) {
  if (MoveEnabled) {
    GetView()->BringToFront();
    mDrag.OnPress();
  } else if (ResizeEnabled) {
    mResize.OnPress();
  } else if (FlingEnabled) {
    mFling.OnPress();
  } else {
    CUiObject::OnPointerDown(event);
  }
}

void CDrawable::OnPointerUp(const PointerEvent& event) {
  if (MoveEnabled) {
    mDrag.OnRelease();
    CUiObject::OnPointerUp(event);
  } else if (ResizeEnabled) {
    mResize.OnRelease();
  } else if (FlingEnabled) {
    mFling.OnRelease();
  } else {
    CUiObject::OnPointerUp(event);
  }
}
