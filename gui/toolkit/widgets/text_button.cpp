/*
 * Shows a bound value as text on a button, alone, beside an icon or below one, and turns clicks,
 * keys and focus into events. SetBoundValue chooses the arrangement from the icon placement. A
 * click, TUI_ACT_SELECT and, with mActivateOnFocus, the arrival of the focus lead to Activate,
 * which calls the forwarder if one is set and otherwise sends the event itself.
 */
#include "gui/toolkit/widgets/text_button.h"

#include "gui/toolkit/text/text_object.h"
#include "gui/toolkit/widgets/part_views.h"

namespace {

// What a button that grows to its text keeps beyond the text's height.
constexpr INT32 kGrowthPadding = 4;

}  // namespace

void CTextButtonWidget::ApplyAttributes(const AttributeList& list) {
  CCaptionedButton::ApplyAttributes(list);
  list.Read(ATTR_ACTIVATE_ON_FOCUS, mActivateOnFocus);
  list.Read(ATTR_TEXT_BACKGROUND, mTextBackground);
  list.Read(ATTR_ALWAYS_REPORT_CLICK, mAlwaysReportClick);
  list.Read(ATTR_REPORT_HOVER, mReportHover);

  CView& text = TextView();
  // The text gets a fixed size below, so its own sizing is switched off first. With
  // ATTR_AUTO_HEIGHT the value view sizes itself instead.
  if (list.Has(ATTR_AUTO_HEIGHT) || list.Has(ATTR_TEXT_AUTO_HEIGHT)) text.SetAutoSize(false);
  if (list.Has(ATTR_AUTO_HEIGHT)) mValueView.SetAutoHeight(true);
  text.SetSize(GetView()->GetWidth() - list.Get(ATTR_TEXT_X).value_or(0), GetView()->GetHeight());
}

void CTextButtonWidget::SetBoundValue(WidgetValue value) {
  CCaptionedButton::SetBoundValue(std::move(value));
  if (!mBoundValue) return;
  const std::u16string text = FormatValueText(mBoundValue, mValueFormat);
  if (mPlacement == IconPlacement::Above) return ShowTextBelowIcon(text);
  if (HasIconBeside()) return ShowTextBesideIcon(text);
  ShowTextAlone(text);
  if (!mValueView.GetAutoSize() && GetView()->GetAutoHeight()) GrowToText();
}

void CTextButtonWidget::ShowTextBelowIcon(std::u16string_view text) {
  CView& textView = TextView();
  textView.SetWidth(mButtonWidth);
  mText.SetText(text);
  if (!HasIcons()) return;

  // The heights are read after SetText. An icon 32 high over a text 20 high makes the button 52
  // high, with the value view at y 32.
  GetView()->SetSize(mButtonWidth, mIconView.GetHeight() + textView.GetHeight());
  mIconView.SetPosition(CenteredIn(mButtonWidth, mIconView.GetWidth()), 0);
  mValueView.SetPosition(0, mIconView.GetHeight());
  mValueView.SetSize(mButtonWidth, textView.GetHeight());
  textView.SetPosition(CenteredIn(mButtonWidth, textView.GetWidth()), 0);
}

void CTextButtonWidget::GrowToText() {
  const INT32 height = TextView().GetHeight();
  // It grows but never shrinks: a text 30 high in a view of 24 makes it 34, while a text of 24
  // leaves it alone.
  if (height > GetView()->GetHeight()) GetView()->SetHeight(height + kGrowthPadding);
}

void CTextButtonWidget::RefreshVisualState() {
  CCaptionedButton::RefreshVisualState();
  const VisualState look = mSelected ? VisualState::Inactive : GetLook();
  ShowPictureOrBackground(look);
  OfferForeground(TextView(), IsOnlyHighlighted(look) ? mSelectedTextColor : mTextColors[look]);
  ShowTextBackground(look);
  if (mPlacement != IconPlacement::None) OfferImage(mIconView, mIcons[look]);
}

void CTextButtonWidget::Activate() {
  // RefreshVisualState still uses the button after the handler has run, so its branch is held
  // until the end.
  const HeldBranch held(GetView());
  mForwarder ? mForwarder() : FireActivate();
  RefreshVisualState();
}

// The hover ends first, so that a tooltip doesn't outlive what the button does.
void CTextButtonWidget::FireActivate() {
  ReportHoverEnd();
  if (HasOwner() && (GetView()->GetClickable() || mAlwaysReportClick)) SendEvent({WIDGET_EVENT_ACTIVATE});
}

void CTextButtonWidget::ReportHoverEnd() {
  // A leave can come without an enter before it, since activation and loss of focus report one
  // too.
  if (mReportHover) ReportEvent(WIDGET_EVENT_POINTER_LEAVE, WidgetValue::FromNumber(1));
}

bool CTextButtonWidget::OnAction(TUI_ACTION_CODE action) {
  if (action != TUI_ACT_SELECT) return CCaptionedButton::OnAction(action);
  Activate();
  return true;
}

void CTextButtonWidget::OnClick(const PointerEvent&) {
  // With mActivateOnFocus, activation belongs to OnFocusIn, and a click by itself does nothing.
  if (IsUsable() && !mActivateOnFocus) Activate();
}

void CTextButtonWidget::OnFocusIn() {
  CCaptionedButton::OnFocusIn();
  if (!mActivateOnFocus) {
    ReportEvent(WIDGET_EVENT_FOCUS_IN, WidgetValue::FromNumber(1));
  } else if (IsUsable()) {
    Activate();
  }
}

void CTextButtonWidget::OnFocusOut() {
  mHovered = false;
  CCaptionedButton::OnFocusOut();
  ReportHoverEnd();
  ReportEvent(WIDGET_EVENT_FOCUS_OUT, WidgetValue::FromNumber(0));
}

void CTextButtonWidget::OnHoverBegan(const PointerEvent& event) {
  CCaptionedButton::OnHoverBegan(event);
  if (mReportHover) ReportEvent(WIDGET_EVENT_POINTER_ENTER, WidgetValue::FromNumber(0));
}

void CTextButtonWidget::OnHoverEnded(const PointerEvent& event) {
  CCaptionedButton::OnHoverEnded(event);
  ReportHoverEnd();
}
