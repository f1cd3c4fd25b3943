#include "gui/toolkit/widgets/clock_widget.h"

#include "engine/core/hii_strings.h"
#include "engine/text/application/weekday.h"
#include "gui/toolkit/text/text_object.h"
#include "gui/toolkit/ui_scale.h"
#include "gui/toolkit/widgets/part_views.h"
#include "resources/strings.h"

namespace {

constexpr UINT16 kWeekdays[] = {kStrSunday,   kStrMonday, kStrTuesday, kStrWednesday,
                                kStrThursday, kStrFriday, kStrSaturday};

constexpr INT32 kDateWidth = 70;
constexpr INT32 kTimeWidth = 82;
constexpr INT32 kIconSize = 18;
// The date and the weekday are small, the time is large.
constexpr INT32 kSmallFontSize = 12;
constexpr INT32 kSmallTextHeight = 15;
constexpr INT32 kTimeFontSize = 32;
constexpr INT32 kTimeHeight = 36;
// From a quarter and a half of the clock's height, the middles of the date and of the time.
constexpr INT32 kDateDrop = 4;
constexpr INT32 kTimeLift = 2;

CTextObject& CreateClockText(CView* parent, INT32 fontSize, INT32 width, INT32 height) {
  auto& text = Create<CTextObject>(parent);
  text.FontSize = ScaleY(fontSize);
  text.MultiLine = text.WordWrap = false;
  text.GetView()->SetForegroundColor(gfx::kWhite);
  text.GetView()->SetSize(ScaleX(width), ScaleY(height));
  return text;
}

void PlaceText(CTextObject& text, INT32 x, INT32 middleY) {
  text.GetView()->SetPosition(x, middleY - text.GetView()->GetHeight() / 2);
}

// Most ticks change nothing, and draw nothing.
void Update(CTextObject& text, std::u16string_view reading) {
  if (text.GetText() != reading) text.SetText(reading);
}

}  // namespace

CClockWidget::CClockWidget(CView* parent)
    : CResponsiveItem(parent),
      mButton(Create<CTextButtonWidget>(GetInnerView())),
      mDate(CreateClockText(GetInnerView(), kSmallFontSize, kDateWidth, kSmallTextHeight)),
      mTime(CreateClockText(GetInnerView(), kTimeFontSize, kTimeWidth, kTimeHeight)),
      mWeekday(CreateClockText(GetInnerView(), kSmallFontSize, kDateWidth, kSmallTextHeight)) {
  mButton.SetClickForwarder([this] { Activate(); });
  mButton.SetClickable(false);  // the focus stays with the clock
  mButton.GetView()->SetX(ScaleX(kDateWidth + kTimeWidth));
  mButton.GetView()->SetSize(ScaleX(kIconSize), ScaleY(kIconSize));
  SetClickable(true);
  TimerServiceAddObjectTimer(mTimer, 1);
}

CView* CClockWidget::GetContentChild() { return mDate.GetView(); }

void CClockWidget::ApplyAttributes(const AttributeList& list) {
  CResponsiveItem::ApplyAttributes(list);
  ApplyIcon(list);
  if (mFontName) mDate.FontKey = mTime.FontKey = mWeekday.FontKey = mFontName;
  PlaceTexts();
  ShowTime();
}

// The icon that the skin names last serves in every state.
void CClockWidget::ApplyIcon(const AttributeList& list) {
  for (const WIDGET_ATTRIBUTE& attribute : list.All()) {
    for (const VisualState state : {VisualState::Normal, VisualState::Focused, VisualState::Inactive}) {
      const ImageAttributes& ids = kIconAttributes[state];
      if ((attribute.Id != ids.Id.Id && attribute.Id != ids.Package.Id) || !mIcons[state].IsSet()) continue;
      mButton.SetNormalImage(mIcons[state]);
      mButton.SetHoverImage(mIcons[state]);
    }
  }
  mButton.RefreshVisualState();
}

void CClockWidget::PlaceTexts() {
  const INT32 height = GetView()->GetHeight();
  PlaceText(mDate, 0, height / 4 + ScaleY(kDateDrop));
  PlaceText(mTime, ScaleX(kDateWidth), height / 2 - ScaleY(kTimeLift));
  PlaceText(mWeekday, 0, height / 4 + height / 2);
}

void CClockWidget::ShowTime() {
  EFI_TIME now = {};
  const bool known = !EFI_ERROR(gRuntimeServices->GetTime(&now, nullptr));
  const WidgetValue value = WidgetValue::FromTime(now);
  Update(mDate, known ? FormatValueText(value, VALUE_FORMAT_DATE) : u"");
  Update(mTime, known ? FormatValueText(value, VALUE_FORMAT_TIME_HM) : u"--:--");
  Update(mWeekday, known ? GetHiiString(kWeekdays[DateGetWeekday(now)]) : u"");
}

void CClockWidget::SetState(ITEM_STATE state) {
  CResponsiveItem::SetState(state);
  mButton.SetState(state);
}

void CClockWidget::RefreshVisualState() {
  const gfx::Color color = mHovered ? mTextColors.Hovered : mFocused ? mTextColors.Focused : mTextColors.Normal;
  for (const CTextObject* text : {&mDate, &mTime, &mWeekday}) OfferForeground(*text->GetView(), color);
}

bool CClockWidget::OnAction(TUI_ACTION_CODE action) {
  if (action != TUI_ACT_SELECT) return CResponsiveItem::OnAction(action);
  Activate();
  return true;
}

void CClockWidget::OnClick(const PointerEvent&) {
  if (IsUsable()) Activate();
}
