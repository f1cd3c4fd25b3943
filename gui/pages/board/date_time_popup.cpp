#include "gui/pages/board/date_time_popup.h"

#include "gui/pages/model/field_items.h"
#include "gui/pages/model/page_show.h"
#include "gui/pages/model/page_tree.h"
#include "gui/pages/popups/message_box.h"
#include "gui/pages/popups/popup_skin.h"
#include "platform/uefi/services.h"
#include "resources/strings.h"

namespace {

using namespace item;
using namespace skin;

constexpr INT32 kFieldWidth = 80;
constexpr INT32 kFieldPitch = 104;

constexpr auto kTitle = Style(kPopupTitle, At(192, kBandTop + 18), Width(640));
constexpr auto kHelp = Style(kBodyText, Ink(theme::kTextSoft), At(192, kBandTop + 50), Width(640));
constexpr auto kDate = Style(At(192, kBandTop + 106), Size(288, 70));
constexpr auto kTime = Style(kDate, ATTR_X(544));
constexpr auto kCaption = Style(kBodyText, Ink(theme::kTextSoft), ATTR_Y(0), Width(kFieldPitch));
constexpr auto kField =
    Style(kEntryField, ATTR_Y(24), Size(kFieldWidth, 44), Font(theme::kFontDisplay), ATTR_EDIT_COMMIT_ON_CHANGE(true),
          Border(theme::kOutline, theme::kAccent, theme::kAccentStrong, theme::kOutlineInactive));
constexpr auto kSeparator = Style(ATTR_Y(24), Size(kFieldPitch - kFieldWidth, 44), kCentered, kMiddle,
                                  Font(theme::kFontTitle), Ink(theme::kTextMuted));
constexpr auto kSave = Style(kPopupButton, At(562, kBandTop + 214));
constexpr auto kCancel = Style(kPopupButton, At(702, kBandTop + 214));

PAGE_ITEM_NODE* gDateTimeRoot;
EFI_TIME gDateTimeValue;
bool gDateTimeLive;

void ShowValues() { PageTreeRefreshNow(gDateTimeRoot); }

void ReadClock() {
  if (EFI_TIME now; !EFI_ERROR(gRuntimeServices->GetTime(&now, nullptr))) gDateTimeValue = now;
}

void DateTimePopupTick() {
  if (!gDateTimeLive) return;
  ReadClock();
  ShowValues();
}

void DateTimePopupSave() {
  if (!EFI_ERROR(gRuntimeServices->SetTime(&gDateTimeValue))) return PageShowCurrent();
  MsgBoxShow({kStrError, kStrClockNotSet});
  PageShow(gDateTimeRoot);
}

struct Field {
  UINT16 Caption;
  TimePart Part;
};

Item FieldGroup(StyleKey style, UINT16 separator, std::initializer_list<Field> fields) {
  Items items;
  INT32 x = 0;
  for (const Field& field : fields) {
    if (x != 0) items.push_back(Label(kSeparator, separator).With(ATTR_X(x - kFieldPitch + kFieldWidth)));
    items.push_back(Label(kCaption, field.Caption).With(ATTR_X(x)));
    items.push_back(TimeField(kField, gDateTimeValue, field.Part)
                        .With(ATTR_X(x))
                        .On(WIDGET_EVENT_EDIT_BEGIN, [] { gDateTimeLive = false; })
                        .OnActivate(ShowValues));
    x += kFieldPitch;
  }
  return Group(style, std::move(items));
}

void DateTimePopupBuild() {
  using enum TimePart;
  const Items contents = {
      Label(kTitle, kStrDateTimeTitle),
      Label(kHelp, kStrDateTimeHelp),
      FieldGroup(kDate, kStrDateSeparator,
                 {{kStrDateTimeMonth, Month}, {kStrDateTimeDay, Day}, {kStrDateTimeYear, Year}}),
      FieldGroup(kTime, kStrTimeSeparator,
                 {{kStrDateTimeHour, Hour}, {kStrDateTimeMinute, Minute}, {kStrDateTimeSecond, Second}}),
      Button(kSave, kStrDateTimeSave, DateTimePopupSave),
      Button(kCancel, kStrDateTimeCancel, PageShowCurrent),
  };
  PageTreeBuild(gDateTimeRoot, BandPopup(268, contents).OnTimer(DateTimePopupTick));
}

}  // namespace

void DateTimePopupShow() {
  gDateTimeLive = true;
  ReadClock();
  DateTimePopupBuild();
  PageShow(gDateTimeRoot);
}
