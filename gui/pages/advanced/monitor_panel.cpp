/*
 * Builds the panel of hardware readings and keeps its texts current from a timer. One table pairs
 * captions with sources, and a second splits it into headed groups. The timer handler stores texts
 * in gReadings, and the labels fetch them from there by index when the panel is refreshed.
 * Building the panel resets both the texts and the position in the round.
 */
#include "gui/pages/advanced/monitor_panel.h"

#include "engine/core/hii_strings.h"
#include "gui/pages/board/board_info.h"
#include "gui/pages/model/page_tree.h"
#include "gui/pages/pointer_adapter.h"
#include "resources/images.h"
#include "resources/strings.h"

namespace {

using namespace item;
using namespace skin;

constexpr auto kFrame = Style(At(844, 80), Size(180, 608), ATTR_PAGE_TIMER_PERIOD(2));
constexpr auto kIcon = Style(At(11, 7), Size(18, 18), Picture(kImageMonitor));
constexpr auto kTitle = Style(kBodyText, At(36, 2), Size(141, 28), kMiddle);
constexpr auto kGroups = Style(At(0, 31), Size(178, 577), Indent(11, 12), Gaps(0, 10));
constexpr auto kRule = Style(Size(158, 1), Picture(kImagePanelRule));
constexpr auto kHeading = Style(Size(158, 22), Font(theme::kFontHeading), Ink(theme::kAccent));
constexpr auto kReading = Style(ATTR_HEIGHT(40), Gaps(0, 2));
constexpr auto kCaption = Style(ATTR_HEIGHT(16), Font(theme::kFontSmall), Ink(theme::kTextMuted));
constexpr auto kValue = Style(kCaption, Ink(theme::kText));

struct MONITOR_PANEL_ROW {
  UINT16 Caption;
  SummaryText Source;
};

// The order matters: Groups() hands out the rows in sequence, so the CPU rows come first, then
// memory, then voltage, as in kReadingGroups.
constexpr MONITOR_PANEL_ROW gMonitorTickTable[] = {
    {kStrMonitorCpuFrequency, SummaryText::CpuFrequency},
    {kStrMonitorTemperature, SummaryText::CpuTemperature},
    {kStrMonitorApuFrequency, SummaryText::ApuFrequency},
    {kStrMonitorRatio, SummaryText::CpuRatio},
    {kStrMonitorCoreVoltage, SummaryText::CoreVoltage},
    {kStrMonitorMemoryFrequency, SummaryText::MemoryFrequency},
    {kStrMonitorMemoryVoltage, SummaryText::MemoryVoltage},
    {kStrMonitorCapacity, SummaryText::MemoryCapacity},
    {kStrMonitor12V, SummaryText::Rail12V},
    {kStrMonitor5V, SummaryText::Rail5V},
    {kStrMonitor3V3, SummaryText::Rail3V3},
};
constexpr size_t kReadingCount = std::size(gMonitorTickTable);

struct ReadingGroup {
  UINT16 Heading;
  size_t Count;
};

constexpr ReadingGroup kReadingGroups[] = {
    {kStrMonitorCpu, gBoardInfo.CpuItemCount},
    {kStrMonitorMemory, gBoardInfo.MemoryItemCount},
    {kStrMonitorVoltage, gBoardInfo.VoltageItemCount},
};
// 5 + 3 + 3 = 11 rows; a larger sum would make Groups() index past the table.
static_assert(gBoardInfo.CpuItemCount + gBoardInfo.MemoryItemCount + gBoardInfo.VoltageItemCount == kReadingCount);

std::array<std::u16string, kReadingCount> gReadings;
size_t gMonitorTickIndex;

// The chip is slow, so each tick takes one reading; a whole round is shown together.
void AdvancedPageMonitorTick(PAGE_ITEM_NODE& panel) {
  if (PointerIsBusy()) return;
  // The refresh comes before the next read, so the first text of a new round is not shown with the
  // old one. Eleven ticks fill the first round, and the twelfth shows it and reads row 0 again.
  if (gMonitorTickIndex == kReadingCount) {
    PageTreeRefreshNow(&panel);
    gMonitorTickIndex = 0;
  }
  // When there is no text, the previous one stays, and the round still moves on.
  if (auto text = GetSummaryText(gMonitorTickTable[gMonitorTickIndex].Source)) {
    gReadings[gMonitorTickIndex] = std::move(*text);
  }
  ++gMonitorTickIndex;
}

Item Reading(size_t index, bool wide) {
  const auto width = ATTR_WIDTH(wide ? 158 : 79);
  return Row(kReading,
             {
                 Label(kCaption, gMonitorTickTable[index].Caption).With(width),
                 Label(kValue, [index] { return gReadings[index]; }).With(width),
             })
      .With(width);
}

// Two to a line; one that is left over has a line to itself.
Items Groups() {
  Items items;
  size_t index = 0;
  for (const auto& [heading, count] : kReadingGroups) {
    // An empty group leaves index alone, so the first group shown has no rule above it.
    if (count == 0) continue;
    items.insert(items.end(), {Image(kRule).When(index != 0), Label(kHeading, heading)});
    // With five readings, the first four are 79 wide and the fifth takes the full 158.
    for (size_t i = 1; i <= count; ++i) items.push_back(Reading(index++, i == count && count % 2 != 0));
  }
  return items;
}

}  // namespace

Item MonitorPanel() {
  // Until the first round is complete, the labels have this text to show.
  gReadings.fill(GetHiiString(kStrNotAvailable));
  gMonitorTickIndex = 0;
  return Group(kFrame, {Image(kIcon), Label(kTitle, kStrHardwareMonitor), Row(kGroups, Groups())})
      .OnTimer(AdvancedPageMonitorTick);
}
