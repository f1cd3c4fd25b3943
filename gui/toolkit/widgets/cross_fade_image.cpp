#include "gui/toolkit/widgets/cross_fade_image.h"

#include "gui/toolkit/widgets/part_views.h"

CCrossFadeImageWidget::CCrossFadeImageWidget(CView* parent) : CLayeredImage(parent) {
  mAnimation.OnFinish = [this] { OnFinished(); };
}

void CCrossFadeImageWidget::ApplyAttributes(const AttributeList& list) {
  CLayeredImage::ApplyAttributes(list);
  GetView()->SetImageVisible(false);
  OfferImage(mBaseView, mImages.Normal);
  mImages.Normal.ShowOn(mTopView);
}

void CCrossFadeImageWidget::RefreshVisualState() {
  if (mState != ITEM_STATE_INACTIVE) OfferImage(mBaseView, mImages.Normal);
}

void CCrossFadeImageWidget::OnClick(const PointerEvent&) {
  if (IsUsable() && HasOwner()) SendEvent({WIDGET_EVENT_ACTIVATE});
}

void CCrossFadeImageWidget::StartTransition(const Transition& transition) {
  mTransition = transition;
  mTopView.SetImageVisible(true);
  mAnimation.Start();
}

void CCrossFadeImageWidget::OnProgress(double progress) {
  const Transition& run = mTransition;
  if (mMode == Mode::Move) {
    mTopView.SetAlpha(static_cast<UINT8>(255 - Interpolate(run.AlphaFrom, run.AlphaTo, progress)));
    mBaseView.SetPosition(Interpolate(run.FromX, run.ToX, progress), Interpolate(run.FromY, run.ToY, progress));
  } else {
    mTopView.SetAlpha(0);
    mBaseView.SetWidth(Interpolate(0, run.TargetWidth, progress));
  }
}

void CCrossFadeImageWidget::OnFinished() {
  mTopView.SetAlpha(0);
  mTopView.SetImageVisible(false);
  mBaseView.SetImageVisible(true);
  if (mMode == Mode::Move) mBaseView.SetPosition(mTransition.RestX, mTransition.RestY);
}
