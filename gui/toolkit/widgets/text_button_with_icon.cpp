/*
 * Draws a captioned button with a small icon at its right end and reports both through one event,
 * whose number tells them apart. Pointer moves update mPointerOnIcon, from which the refresh picks
 * the icon's picture, while clicks are tested against a wider zone. A single click counts only on
 * the icon; the rest of the button answers to the double click.
 */
#include "gui/toolkit/widgets/text_button_with_icon.h"

#include "gui/toolkit/desktop.h"
#include "gui/toolkit/widgets/part_views.h"
#include "gui/toolkit/widgets/trailing_icon.h"
#include "platform/uefi/console.h"

namespace {

constexpr INT32 kTrailingIconSize = 10;
constexpr UINT8 kHighlightedCaptionAlpha = 100;

}  // namespace

CTextButtonWithIconWidget::CTextButtonWithIconWidget(CView* parent)
    : CCaptionedButton(parent), mTrailingView(Create<CView>(GetInnerView())) {}

void CTextButtonWithIconWidget::ApplyAttributes(const AttributeList& list) {
  CCaptionedButton::ApplyAttributes(list);
  list.Apply(ATTR_AUTO_HEIGHT, TextView(), &CView::SetAutoHeight);
  list.Read(ATTR_TRAILING_ICON, mTrailingIcon);
  if (list.Read(ATTR_TRAILING_ICON_HOVER, mTrailingHoverIcon)) {
    mTrailingView.SetSize(kTrailingIconSize, kTrailingIconSize);
  }
  TextView().SetSize(GetView()->GetWidth(), GetView()->GetHeight());
}

void CTextButtonWithIconWidget::SetBoundValue(WidgetValue value) {
  CCaptionedButton::SetBoundValue(std::move(value));
  if (!mBoundValue) return;
  ShowCaption(FormatValueText(mBoundValue, mValueFormat));

  const CView& inner = *GetInnerView();
  // In an inner view 200 wide, an icon of 10 with the margin of 5 lands at x 185.
  mTrailingView.SetPosition(inner.GetWidth() - kTrailingIconMargin - mTrailingView.GetWidth(),
                            CenteredIn(inner.GetHeight(), mTrailingView.GetHeight()));
}

void CTextButtonWithIconWidget::RefreshVisualState() {
  const VisualState look = GetLook();
  ShowPictureOrBackground(look);
  mValueView.SetAlpha(IsOnlyHighlighted(look) ? kHighlightedCaptionAlpha : 255);
  OfferForeground(TextView(), mTextColors[look]);
  ShowTextBackground(look);
  if (HasIconBeside()) OfferImage(mIconView, look == VisualState::HoveredFocused ? mIcons.Hovered : mIcons[look]);
  ShowTrailingIcon(look);
}

void CTextButtonWithIconWidget::ShowTrailingIcon(VisualState look) {
  if (mTrailingIcon == 0 || mTrailingHoverIcon == 0 || look == VisualState::Inactive) return;
  if (!mHovered) return mTrailingView.SetImageVisible(false);
  // The skin gives only ids for the two trailing icons, so their package is borrowed from the
  // hovered main icon.
  OfferImage(mTrailingView, {mPointerOnIcon ? mTrailingHoverIcon : mTrailingIcon, mIcons.Hovered.Package});
}

void CTextButtonWithIconWidget::Report(UINT32 part) {
  ReportEvent(WIDGET_EVENT_ACTIVATE, WidgetValue::FromNumber(part));
}

void CTextButtonWithIconWidget::Activate() {
  const HeldBranch held(GetView());
  Report(kMainButton);
  RefreshVisualState();
}

bool CTextButtonWithIconWidget::OnAction(TUI_ACTION_CODE action) {
  // The wheel makes navigation actions with no key behind them, while the last key may still be Delete.
  if (action == TUI_ACT_SELECT || CCaptionedButton::OnAction(action)) return true;
  // Only keys that the base class left over get here. TUI_ACT_SELECT has already been consumed
  // without a report.
  const UINT16 key = GetKeyScanCode();
  if (key != SCAN_DELETE && key != SCAN_F4) return false;
  Report(key == SCAN_DELETE ? kTrailingIcon : kMainButton);
  return true;
}

bool CTextButtonWithIconWidget::IsOnTrailingButton(const PointerEvent& event) const {
  return IsInTrailingClickZone(event, GetInnerView()->GetWidth(), GetInnerView()->GetHeight());
}

void CTextButtonWithIconWidget::OnClick(const PointerEvent& event) {
  if (IsUsable() && IsOnTrailingButton(event)) Report(kTrailingIcon);
}

void CTextButtonWithIconWidget::OnThirdButton(const PointerEvent& event) {
  // A double click on the icon is ignored here, because OnClick already reports the icon's clicks.
  if (IsUsable() && !IsOnTrailingButton(event)) Activate();
}

void CTextButtonWithIconWidget::OnPointerEnter(const PointerEvent& event) {
  if (!IsUsable()) return;
  const bool onIcon = IsInTrailingHoverZone(event, GetInnerView()->GetWidth(), GetInnerView()->GetHeight());
  // The new zone is stored before the refresh reads it, and only a crossing of its border
  // refreshes. For an inner view of 200 by 24 the zone is x 186 to 195 and y 8 to 22.
  if (std::exchange(mPointerOnIcon, onIcon) != onIcon) RefreshVisualState();
  CCaptionedButton::OnPointerEnter(event);
}

void CTextButtonWithIconWidget::OnFocusOut() {
  // Cleared before the base call, so that a refresh made there doesn't light the icon.
  mPointerOnIcon = false;
  CCaptionedButton::OnFocusOut();
}
