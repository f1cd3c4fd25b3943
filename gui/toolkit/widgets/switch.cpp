#include "gui/toolkit/widgets/switch.h"

#include "engine/core/hii_strings.h"
#include "gui/toolkit/text/text_object.h"
#include "gui/toolkit/ui_scale.h"
#include "gui/toolkit/widgets/part_views.h"
#include "resources/strings.h"

namespace {

constexpr INT32 kCaptionFontSize = 14;
constexpr gfx::Color kCaptionColor = 0xFF1CECFE;

}  // namespace

CSwitchWidget::CSwitchWidget(CView* parent)
    : CResponsiveItem(parent),
      mCaptionView(Create<CView>(GetInnerView())),
      mOnCaption(Create<CTextObject>(&mCaptionView)),
      mOffCaption(Create<CTextObject>(&mCaptionView)) {
  for (CTextObject* caption : {&mOnCaption, &mOffCaption}) {
    caption->FontSize = ScaleY(kCaptionFontSize);
    caption->HAlign = TEXT_ALIGN_CENTER;
    caption->MultiLine = false;
    caption->GetView()->SetForegroundColor(kCaptionColor);
  }
}

void CSwitchWidget::ApplyAttributes(const AttributeList& list) {
  CResponsiveItem::ApplyAttributes(list);
  list.Read(ATTR_SWITCH_CAPTIONS, mCaptionMode);
  list.Read(kSwitchOnImageAttributes, mOnImages);
  list.Read(kSwitchOffImageAttributes, mOffImages);
  for (CTextObject* caption : {&mOnCaption, &mOffCaption}) caption->GetView()->SetVisible(mCaptionMode != kNoCaptions);
  NameCaptions(GetHiiString(kStrOn), GetHiiString(kStrOff));
  RefreshVisualState();
}

void CSwitchWidget::SetBoundValue(WidgetValue value) {
  CResponsiveItem::SetBoundValue(std::move(value));
  if (mBoundValue) mOn = mBoundValue.AsBytes()[0] != 0;
  NameCaptions(GetHiiString(kStrOnCaps), GetHiiString(kStrOffCaps));
}

// The first names stay.
void CSwitchWidget::NameCaptions(std::u16string_view on, std::u16string_view off) {
  if (mCaptionMode == kNoCaptions || !mOnCaption.GetText().empty()) return;
  mOnCaption.SetText(mCaptionMode == kOnOffCaptions ? on : u"PWM");
  mOffCaption.SetText(mCaptionMode == kOnOffCaptions ? off : u"DC");
}

void CSwitchWidget::OnWidthChanged() {
  CResponsiveItem::OnWidthChanged();
  const INT32 width = GetInnerView()->GetWidth();
  mCaptionView.SetWidth(width);
  mOnCaption.GetView()->SetWidth(width / 2);
  mOffCaption.GetView()->SetWidth(width / 2);
  mOffCaption.GetView()->SetX(width / 2);
}

void CSwitchWidget::OnHeightChanged() {
  CResponsiveItem::OnHeightChanged();
  for (CView* view : {&mCaptionView, mOnCaption.GetView(), mOffCaption.GetView()}) {
    view->SetHeight(GetInnerView()->GetHeight());
  }
}

// A state without pictures goes on with those of the state before, so that it still shows the value.
void CSwitchWidget::RefreshVisualState() {
  const VisualState look = mSelected ? VisualState::Inactive : GetVisualState();
  if (look == VisualState::Normal || (mOnImages[look].IsSet() && mOffImages[look].IsSet())) mPictured = look;
  OfferImage(mCaptionView, mOn && mOnImages[mPictured].IsSet() ? mOnImages[mPictured] : mOffImages[mPictured]);
  for (CTextObject* caption : {&mOnCaption, &mOffCaption}) OfferForeground(*caption->GetView(), mTextColors[look]);
}

void CSwitchWidget::Activate() {
  if (GetView()->GetClickable()) SendEvent({WIDGET_EVENT_ACTIVATE, WidgetValue::FromNumber(!mOn)});
}

bool CSwitchWidget::OnAction(TUI_ACTION_CODE action) {
  if (action != TUI_ACT_SELECT) return CResponsiveItem::OnAction(action);
  Activate();
  return true;
}

// The left half is "on".
void CSwitchWidget::OnClick(const PointerEvent& event) {
  const INT32 middle = GetView()->GetWidth() / 2;
  if (IsUsable() && (mOn ? event.X > middle : event.X < middle)) Activate();
}

void CSwitchWidget::OnHoverBegan(const PointerEvent&) {
  ReportEvent(WIDGET_EVENT_POINTER_ENTER, WidgetValue::FromNumber(0));
}

void CSwitchWidget::OnHoverEnded(const PointerEvent&) {
  ReportEvent(WIDGET_EVENT_POINTER_LEAVE, WidgetValue::FromNumber(1));
}
