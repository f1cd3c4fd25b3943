/*
 * Formats a bound value into text and fits the label's own size to it. ApplyAttributes copies the
 * automatic width and height from the outer view to the text view, and FollowText carries the
 * measured size back out with the margins added. The attributes have to be applied before a value
 * for these settings to count for it.
 */
#include "gui/toolkit/widgets/label.h"

#include "gui/toolkit/text/text_object.h"
#include "gui/toolkit/widgets/part_views.h"

CLabelWidget::CLabelWidget(CView* parent) : CTextItem(parent) {
  mText.VAlign = TEXT_ALIGN_TOP;
  TextView().SetAutoHeight(true);
  TextView().SetWidth(300);
}

void CLabelWidget::ApplyAttributes(const AttributeList& list) {
  CTextItem::ApplyAttributes(list);
  if (const auto align = list.Get(ATTR_TEXT_HORIZONTAL_ALIGN)) mText.HAlign = static_cast<TEXT_HALIGN>(*align);
  if (const auto align = list.Get(ATTR_TEXT_VERTICAL_ALIGN)) mText.VAlign = static_cast<TEXT_VALIGN>(*align);
  list.Read(ATTR_MIN_HEIGHT, mMinimumHeight);
  ApplyFont(mText);

  OfferBackground(TextView(), mBackgroundColors.Normal);
  AdoptBackground();

  TextView().SetAutoHeight(GetView()->GetAutoHeight());
  TextView().SetAutoWidth(GetView()->GetAutoWidth());
  // With a fixed height the minimum is the label's own height, which SetBoundValue sets again when
  // there is text.
  if (!TextView().GetAutoHeight()) mMinimumHeight = GetView()->GetHeight();
}

void CLabelWidget::SetBoundValue(WidgetValue value) {
  CTextItem::SetBoundValue(std::move(value));
  if (mBoundValue) {
    const std::u16string text = FormatValueText(mBoundValue, mValueFormat);
    mHasText = !text.empty();
    if (mHasText && mMinimumHeight != 0 && !TextView().GetAutoHeight()) GetView()->SetHeight(mMinimumHeight);
    mText.SetText(text);
  }
  FollowText();
}

void CLabelWidget::FollowText() {
  const CView& text = TextView();
  if (text.GetAutoHeight()) {
    // With a minimum of 20 and a margin of 3, a text 24 high gives 24 + 2 * 3 = 30, and one 18
    // high gives 20.
    const INT32 height = text.GetHeight() > mMinimumHeight ? text.GetHeight() + 2 * GetInnerMarginY() : mMinimumHeight;
    // An empty label folds to a height of 0, whatever its minimum.
    GetView()->SetHeight(mHasText ? height : 0);
    AlignTextView();
  }
  if (text.GetAutoWidth()) GetView()->SetWidth(mHasText ? text.GetWidth() + 2 * GetInnerMarginX() : 0);
}

void CLabelWidget::RefreshVisualState() {
  const VisualState look = GetVisualState();
  OfferForeground(TextView(), mTextColors[look]);
  // The normal colour is written even when it is 0, to take back that of another state. Any other
  // state without a colour leaves the background as it is.
  if (look == VisualState::Normal || mBackgroundColors[look] != 0) {
    ChangeBackground(*GetView(), mBackgroundColors[look]);
  }
}

void CLabelWidget::OnClick(const PointerEvent&) {
  if (!IsUsable()) return;
  RefreshVisualState();
  SendEvent({WIDGET_EVENT_LABEL_CLICK});
}
