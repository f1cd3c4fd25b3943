/*
 * Draws pictures in two layers that share the inner view's size, and picks the picture of each
 * layer from the widget's state. The plain image puts its hover picture on top, the captioned one
 * writes its bound value over the base, and the button chooses by checked, hovered and focused.
 * The choice is made in RefreshVisualState, so code that changes such a field has to see that it
 * runs.
 */
#include "gui/toolkit/widgets/image.h"

#include "gui/toolkit/text/text_object.h"
#include "gui/toolkit/ui_scale.h"
#include "gui/toolkit/widgets/part_views.h"

namespace {

constexpr INT32 kCaptionFontSize = 9;
// A centred caption stands this much left of the middle, halved.
constexpr INT32 kCaptionShift = 3;

}  // namespace

CLayeredImage::CLayeredImage(CView* parent)
    : CResponsiveItem(parent), mBaseView(Create<CView>(GetInnerView())), mTopView(Create<CView>(GetInnerView())) {}

void CLayeredImage::OnWidthChanged() {
  CResponsiveItem::OnWidthChanged();
  for (CView* layer : {&mBaseView, &mTopView}) layer->SetWidth(GetInnerView()->GetWidth());
}

void CLayeredImage::OnHeightChanged() {
  CResponsiveItem::OnHeightChanged();
  for (CView* layer : {&mBaseView, &mTopView}) layer->SetHeight(GetInnerView()->GetHeight());
}

void CImageWidget::ApplyAttributes(const AttributeList& list) {
  CLayeredImage::ApplyAttributes(list);
  OfferBackground(mBaseView, mBackgroundColors.Normal);
}

void CImageWidget::RefreshVisualState() {
  const bool inactive = mState == ITEM_STATE_INACTIVE;
  OfferImage(mBaseView, inactive ? mImages.Inactive : mImages.Normal);
  // An empty image clears the top layer, so an inactive widget shows no hover picture even under
  // the pointer.
  ShowImageOrNone(mTopView, mHovered && !inactive ? mImages.Hovered : ItemImage{});
}

CCaptionedImageWidget::CCaptionedImageWidget(CView* parent)
    : CImageWidget(parent), mCaption(Create<CTextObject>(&mBaseView)) {
  mCaption.GetView()->SetAutoSize(true);
  mCaption.GetView()->SetForegroundColor(gfx::kWhite);
}

void CCaptionedImageWidget::ApplyAttributes(const AttributeList& list) {
  CImageWidget::ApplyAttributes(list);
  list.Read(ATTR_CAPTION_X, mCaptionX);
  list.Read(ATTR_CAPTION_Y, mCaptionY);
  OfferBackground(*mCaption.GetView(), mBackgroundColors.Normal);
  // The skin's size is scaled already.
  mCaption.FontSize = mFontSize != 0 ? mFontSize : ScaleY(kCaptionFontSize);
}

void CCaptionedImageWidget::SetBoundValue(WidgetValue value) {
  CImageWidget::SetBoundValue(std::move(value));
  if (!mBoundValue) return;
  // The value has been moved into the base class, so mBoundValue is read from here on. The text is
  // set before the caption is placed, because the caption's view sizes itself to it.
  mCaption.SetText(mBoundValue.AsText());

  CView& caption = *mCaption.GetView();
  // Centring needs both coordinates unset.
  if (mCaptionX != kCentered || mCaptionY != kCentered) return caption.SetPosition(mCaptionX, mCaptionY);
  const CView& inner = *GetInnerView();
  caption.SetPosition(CenteredIn(inner.GetWidth() - kCaptionShift, caption.GetWidth()),
                      CenteredIn(inner.GetHeight(), caption.GetHeight()));
}

void CImageButtonWidget::SetChecked(bool checked) {
  mChecked = checked;
  RefreshVisualState();
}

void CImageButtonWidget::RefreshVisualState() {
  // A selected or inactive button ignores the pointer and the focus, and shows its checked or its
  // normal picture.
  const bool responds = mState != ITEM_STATE_INACTIVE && !mSelected;
  if (responds && mHovered) {
    // A button without a Hovered picture keeps what it showed before.
    if (mImages.Hovered.IsSet()) Show(mChecked ? mImages.HoveredFocused.Id : mImages.Focused.Id);
  } else if (responds && mFocused) {
    // Checked and focused together take both layers: the Hovered picture, which also stands for
    // checked, lies below and the Focused one on top.
    mChecked ? Show(mImages.Hovered.Id, mImages.Focused.Id) : Show(mImages.Focused.Id);
  } else {
    Show(mChecked ? mImages.Hovered.Id : mImages.Normal.Id);
  }
}

void CImageButtonWidget::Show(UINT16 base, UINT16 top) {
  // Both layers take their package from the normal picture, so the other ids have to be valid in
  // that package.
  OfferImage(mBaseView, {base, mImages.Normal.Package});
  ShowImageOrNone(mTopView, {top, mImages.Normal.Package});
}

void CImageButtonWidget::Activate() {
  // The widget is still used after its event has been handled, so it is held until the refresh is
  // done.
  const HeldBranch held(GetView());
  ReportEvent(WIDGET_EVENT_ACTIVATE);
  RefreshVisualState();
}

bool CImageButtonWidget::OnAction(TUI_ACTION_CODE action) {
  if (action != TUI_ACT_SELECT) return CImageWidget::OnAction(action);
  Activate();
  return true;
}

void CImageButtonWidget::OnClick(const PointerEvent&) {
  if (IsUsable()) Activate();
}
