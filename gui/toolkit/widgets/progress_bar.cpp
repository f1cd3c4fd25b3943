#include "gui/toolkit/widgets/progress_bar.h"

#include <algorithm>

#include "gui/toolkit/widgets/part_views.h"

namespace {

constexpr gfx::Color kBarColor = 0xFFF08040;

}  // namespace

CProgressBarWidget::CProgressBarWidget(CView* parent) : CItemBase(parent), mBar(Create<CView>(GetInnerView())) {
  mBar.SetPosition(1, 1);
  mBar.SetWidth(2);
  GetView()->SetBackgroundColor(gfx::kWhite);
}

void CProgressBarWidget::ApplyAttributes(const AttributeList& list) {
  CItemBase::ApplyAttributes(list);
  OfferBackground(mBar, mBackgroundColors.Normal);
}

void CProgressBarWidget::SetBoundValue(WidgetValue value) {
  CItemBase::SetBoundValue(std::move(value));
  if (!mBoundValue) return;
  const UINT64 percent = ReadNumberByFormat(mBoundValue, VALUE_FORMAT_U32) * 100 / (mMaximum != 0 ? mMaximum : 100);
  const UINT64 width = static_cast<UINT64>(std::max(GetView()->GetWidth() - 2, 0)) * percent / 100;
  mBar.SetWidth(static_cast<INT32>(std::min<UINT64>(width, gfx::Bitmap::kMaxSide)));
  ChangeBackground(mBar, kBarColor);
}

void CProgressBarWidget::SetState(ITEM_STATE state) {
  CItemBase::SetState(state);
  if (state == ITEM_STATE_INACTIVE) OfferBackground(mBar, mBackgroundColors.Inactive);
}

void CProgressBarWidget::OnWidthChanged() {
  CItemBase::OnWidthChanged();
  mBar.SetWidth(GetInnerView()->GetWidth() - 1);
}

void CProgressBarWidget::OnHeightChanged() {
  CItemBase::OnHeightChanged();
  mBar.SetHeight(GetInnerView()->GetHeight() - 2);
}
