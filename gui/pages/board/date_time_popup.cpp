/*
 * Shows a pop-up for setting the clock, whose fields all edit the shared gDateTimeValue. While
 * gDateTimeLive is set, a timer copies the clock into that value and refreshes the page. Starting
 * an edit clears the flag and so freezes the time, until the pop-up is shown anew. Saving writes
 * the value back to the clock.
 */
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
// The 24 left between fields hold the separator.
constexpr INT32 kFieldPitch = 104;

constexpr auto kTitle = Style(kPopupTitle, At(192, kBandTop + 18), Width(640));
constexpr auto kHelp = Style(kBodyText, Ink(theme::kTextSoft), At(192, kBandTop + 50), Width(640));
constexpr auto kCaption = Style(kBodyText, Ink(theme::kTextSoft), ATTR_Y(kBandTop + 106), Width(kFieldPitch));
constexpr auto kField = Style(kEntryField, ATTR_Y(kBandTop + 130), Size(kFieldWidth, 44), Font(theme::kFontDisplay),
                              ATTR_EDIT_COMMIT_ON_CHANGE(true),
                              Border(theme::kOutline, theme::kAccent, theme::kAccentStrong, theme::kOutlineInactive));
constexpr auto kSeparator = Style(ATTR_Y(kBandTop + 130), Size(kFieldPitch - kFieldWidth, 44), kCentered, kMiddle,
                                  Font(theme::kFontTitle), Ink(theme::kTextMuted));
constexpr auto kSave = Style(kPopupButton, At(562, kBandTop + 214));
constexpr auto kCancel = Style(kPopupButton, At(702, kBandTop + 214));

PAGE_ITEM_NODE* gDateTimeRoot;
EFI_TIME gDateTimeValue;
bool gDateTimeLive;

void ShowValues() { PageTreeRefreshNow(gDateTimeRoot); }

void ReadClock() {
  // Reads into a local first, so a failed call leaves the last good value in place.
  if (EFI_TIME now; !EFI_ERROR(gRuntimeServices->GetTime(&now, nullptr))) gDateTimeValue = now;
}

void DateTimePopupTick() {
  // Without this check, the next tick would overwrite what the user is entering.
  if (!gDateTimeLive) return;
  ReadClock();
  ShowValues();
}

// Leaves for the current page only if the clock took the value. Otherwise the pop-up returns with
// the edits intact, since gDateTimeLive stays false after an edit.
void DateTimePopupSave() {
  if (!EFI_ERROR(gRuntimeServices->SetTime(&gDateTimeValue))) return PageShowCurrent();
  MsgBoxShow({kStrError, kStrClockNotSet});
  PageShow(gDateTimeRoot);
}

struct Field {
  UINT16 Caption;
  TimePart Part;
};

// Lays out one group from x to the right, each field followed by a separator. The list must not be
// empty, or the final removal would take an item added earlier.
void AddFields(Items& items, INT32 x, UINT16 separator, std::initializer_list<Field> fields) {
  for (const Field& field : fields) {
    items.push_back(Label(kCaption, field.Caption).With(ATTR_X(x)));
    items.push_back(TimeField(kField, gDateTimeValue, field.Part)
                        .With(ATTR_X(x))
                        .On(WIDGET_EVENT_EDIT_BEGIN, [] { gDateTimeLive = false; })
                        .OnActivate(ShowValues));
    items.push_back(Label(kSeparator, separator).With(ATTR_X(x + kFieldWidth)));
    x += kFieldPitch;
  }
  // Drops the separator after the last field.
  items.pop_back();
}

void DateTimePopupBuild() {
  using enum TimePart;
  Items items = {Label(kTitle, kStrDateTimeTitle), Label(kHelp, kStrDateTimeHelp)};
  AddFields(items, 192, kStrDateSeparator,
            {{kStrDateTimeMonth, Month}, {kStrDateTimeDay, Day}, {kStrDateTimeYear, Year}});
  // The date fields stand at 192, 296 and 400, the time fields at 544, 648 and 752. The last one
  // ends at 832, level with the title's right edge.
  AddFields(items, 544, kStrTimeSeparator,
            {{kStrDateTimeHour, Hour}, {kStrDateTimeMinute, Minute}, {kStrDateTimeSecond, Second}});
  items.push_back(Button(kSave, kStrDateTimeSave, DateTimePopupSave));
  items.push_back(Button(kCancel, kStrDateTimeCancel, PageShowCurrent));
  PageTreeBuild(gDateTimeRoot, BandPopup(268, std::move(items)).OnTimer(DateTimePopupTick));
}

}  // namespace

void DateTimePopupShow() {
  gDateTimeLive = true;
  // Read before the page is built, so that it opens with the present time instead of waiting for
  // the first tick.
  ReadClock();
  DateTimePopupBuild();
  PageShow(gDateTimeRoot);
}
