/*
 * Builds the easy page's panels for the board, its memory and its drives. The texts about the
 * hardware are fixed when a panel is made, but the memory profile can change: gProfileOptions
 * lists the choices and gProfileChosen points at the current one. SyKlvsRefresh fills both from
 * the platform, and SyKlvsOnChange sends a new choice back.
 */
#include "gui/pages/easy/summary_panels.h"

#include "base/text.h"
#include "engine/core/hii_strings.h"
#include "gui/pages/board/board_info.h"
#include "gui/pages/board/board_text.h"
#include "gui/pages/easy/easy_skin.h"
#include "gui/pages/model/field_items.h"
#include "gui/pages/model/form_skin.h"
#include "gui/pages/model/page_show.h"
#include "gui/pages/model/page_tree.h"
#include "resources/strings.h"

namespace {

using namespace item;
using namespace skin;
using namespace skin::easy;

constexpr auto kInformation = Style(At(18, 90), Size(240, 121));
constexpr auto kInformationHeading = Style(kHeading, Size(240, 25));
constexpr auto kInformationLine = Style(kValue, Width(240));

constexpr auto kMemory = Style(At(18, 228), Size(321, 200));
constexpr auto kStorage = Style(At(381, 228), Size(322, 200));
constexpr auto kListHeading = Style(kHeading, At(0, 0), ATTR_WIDTH(321));
constexpr INT32 kFirstDeviceTop = 29, kDeviceHeight = 30, kDeviceGap = 3;
constexpr auto kDevice = Style(ATTR_X(0), Size(321, kDeviceHeight), Fill(theme::kField));
constexpr auto kDeviceIcon = Style(At(7, 6), Size(22, 18));
constexpr auto kDeviceText = Style(kValue, At(37, 0), Size(282, kDeviceHeight), kMiddle);

constexpr auto kProfileHeading = Style(kListHeading, ATTR_Y(129));
constexpr auto kProfileChoice = Style(form::kOneOf, Font(theme::kFontHelp), At(-3, 157), Size(136, 32));
constexpr auto kProfileName = Style(kValue, At(143, 157), Size(178, 32), kMiddle);

// The names of the profiles that the modules have, then "Disabled".
std::vector<UINT16> gProfileOptions;
// Index into gProfileOptions. "Disabled" is 2 with both profiles, 1 with a single one and 0 with
// none.
UINT16 gProfileChosen;

std::u16string SummaryOf(SummaryText text) { return GetSummaryText(text).value_or(NotAvailable()); }

Item PrefixedLine(UINT16 prefix, SummaryText text) {
  return Label(kInformationLine, [prefix, value = SummaryOf(text)] {
    return FormatWideString(u"%s%s%s%s", kLabelColor, GetHiiString(prefix), kValueColor, value);
  });
}

// Calls describe once a line while the list is made, not at each refresh. Rows start at 29, 62 and
// 95; the third ends at 125, just above the memory profile's heading at 129.
Items DeviceList(UINT16 heading, UINT16 icon, size_t count, std::u16string (*describe)(UINT8)) {
  Items items{Label(kListHeading, heading)};
  for (size_t line = 0; line < count; ++line) {
    items.push_back(
        Group(kDevice, {Image(kDeviceIcon).With(Picture(icon)), Label(kDeviceText, describe(static_cast<UINT8>(line)))})
            .With(ATTR_Y(kFirstDeviceTop + (kDeviceHeight + kDeviceGap) * line)));
  }
  return items;
}

Texts ProfileOptions() {
  Texts texts;
  for (const UINT16 name : gProfileOptions) texts.push_back(GetHiiString(name));
  return texts;
}

std::u16string ProfileName() {
  // This test comes first because gMemoryProfileInfo may be null, and "Disabled" is then the only
  // option.
  if (gProfileOptions[gProfileChosen] == kStrDisabled) return GetHiiString(kStrDisabled);
  return WideTextIn(BytesOf(gMemoryProfileInfo->ProfileName));
}

void SyKlvsOnChange(PAGE_ITEM_NODE& choice) {
  gFocusDescriptor = &choice;
  if (gMemoryProfileInfo) gMemoryProfileInfo->SetProfileSelection(gProfileChosen);
  // Refreshes the parent because the profile's name stands in a label beside the choice.
  PageTreeRefreshNow(choice.Parent);
}

}  // namespace

Item InformationPanel() {
  return Row(kInformation, {
                               Label(kInformationHeading, kStrInformation),
                               Label(kInformationLine, SummaryOf(SummaryText::BoardAndVersion)),
                               Label(kInformationLine, SummaryOf(SummaryText::CpuName)),
                               PrefixedLine(kStrSpeedPrefix, SummaryText::CpuFrequency),
                               PrefixedLine(kStrMemoryPrefix, SummaryText::Memory),
                           });
}

Item MemoryPanel() {
  // Comes before the labels are made: ProfileName indexes gProfileOptions and must not meet an
  // empty list.
  SyKlvsRefresh(false);
  Items items = DeviceList(kStrDramStatus, kImageMemoryModule, gBoardInfo.DimmCount, GetDimmText);
  items.insert(items.end(), {
                                Label(kProfileHeading, kStrMemoryProfile),
                                Choice(kProfileChoice, ProfileOptions, gProfileChosen).OnActivate(SyKlvsOnChange),
                                Label(kProfileName, ProfileName),
                            });
  return Group(kMemory, std::move(items));
}

Item StoragePanel() {
  const BOARD_SETUP_DATA* setup = CachedBoardSetup();
  // The setting hides the rows but not the heading. Without setup data the rows are shown.
  const size_t lines = setup && setup->HideSataInformation == 1 ? 0 : gBoardInfo.StorageEntryCount;
  return Group(kStorage, DeviceList(kStrSataInformation, kImageDrive, lines, GetStorageEntry));
}

void SyKlvsRefresh(bool reset) {
  // States 1 and 2 offer one profile, 3 offers both, and any other offers none.
  const UINT8 state = gMemoryProfileInfo ? gMemoryProfileInfo->GetProfileState() : 0;
  gProfileOptions.clear();
  if (state == 1 || state == 3) gProfileOptions.push_back(kStrMemoryProfile1);
  if (state == 2 || state == 3) gProfileOptions.push_back(kStrMemoryProfile2);

  UINT8 selection = 0;
  // An option in the list means a state other than 0, so gMemoryProfileInfo is not null here.
  if (!gProfileOptions.empty()) gMemoryProfileInfo->GetProfileSelection(&selection);
  // The size does not count "Disabled" yet, so it is the index which that entry is about to get. A
  // selection equal to it passes as disabled; with one profile, a selection of 2 becomes 1. A
  // reset changes only what is shown, since SyKlvsOnChange does the writing to the platform.
  gProfileChosen = reset || selection > gProfileOptions.size() ? gProfileOptions.size() : selection;
  gProfileOptions.push_back(kStrDisabled);
}
