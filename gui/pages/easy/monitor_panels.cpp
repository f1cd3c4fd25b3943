/*
 * Builds the easy page's sensor and fan panels and keeps their figures up to date. The value
 * labels read gReadings by index, so a reading is taken first and ShowReadings then refreshes the
 * labels. SyPageReadAll fills the whole table at once, while SyPageMonitorTick spreads the reads
 * over several calls. SensorPanels sets the table up and has to run before any reading is taken.
 */
#include "gui/pages/easy/monitor_panels.h"

#include <algorithm>

#include "gui/pages/board/board_info.h"
#include "gui/pages/board/board_text.h"
#include "gui/pages/board/fan_control.h"
#include "gui/pages/easy/easy_skin.h"
#include "gui/pages/easy/fan_graph.h"
#include "gui/pages/easy/fan_page.h"
#include "gui/pages/model/main_pages.h"
#include "gui/pages/model/page_tree.h"
#include "gui/pages/page_bars.h"
#include "gui/toolkit/widgets/animated_icon.h"
#include "gui/toolkit/widgets/curve_graph.h"
#include "resources/images.h"

namespace {

using namespace item;
using namespace skin;
using namespace skin::easy;

constexpr CURVE_SOURCE kHistorySource{.Maximum = 100};
constexpr CURVE_SOURCE kFanCurveSource{.ShowsCurve = true};
// The size of kGraph less its plot origin on both sides: 270 - 2 * 17 = 236 and 169 - 2 * 13 =
// 143. Change them together.
constexpr PlotSize kFanPlot{236, 143};

constexpr auto kSensors = Style(At(270, 80), Size(451, 132));
constexpr auto kHistoryHeading = Style(kHeading, At(8, 10), ATTR_WIDTH(204));
constexpr auto kHistoryGrid = Style(At(8, 38), Size(200, 84), Picture(kImageHistoryGrid));
constexpr auto kHistory = Style(At(8, 39), Size(200, 82));
constexpr auto kSensorHeading = Style(kHeading, ATTR_X(234), ATTR_WIDTH(215));
constexpr auto kLargeValue = Style(kValue, Font(24), Size(150, 30));
constexpr auto kCpuTemperature = Style(kLargeValue, At(16, 42));
constexpr auto kCoreVoltage = Style(kLargeValue, At(234, 32));
constexpr auto kBoardTemperature = Style(kLargeValue, At(234, 96));

constexpr auto kFans = Style(At(0, 437), Size(721, 251));
constexpr auto kFansHeading = Style(kHeading, At(18, 10), ATTR_WIDTH(321));
constexpr INT32 kFirstFanRowTop = 42, kFanRowHeight = 62, kFanRowGap = 5;
constexpr auto kFanRow = Style(ATTR_X(18), Size(321, kFanRowHeight), Fill(theme::kField));
constexpr auto kFanIcon = Style(At(11, 11), Size(40, 40));
constexpr auto kFanName = Style(kBodyText, At(64, 0), Size(140, kFanRowHeight), kMiddle);
constexpr auto kFanSpeed =
    Style(kValue, Font(theme::kFontTitle), At(204, 0), Size(103, kFanRowHeight), kMiddle, kFlushRight);
constexpr auto kGraphHeading = Style(kFansHeading, ATTR_X(381));
constexpr auto kGraphGrid = Style(At(381, 30), Size(310, 178), Picture(kImageFanGraphGrid));
constexpr auto kGraph = Style(At(414, 30), Size(270, 169), ATTR_PLOT_ORIGIN_X(17), ATTR_PLOT_ORIGIN_Y(13));
constexpr auto kFanButton = Style(kButton, At(427, 208), Size(244, 34), ATTR_REPORT_HOVER(true));

struct Reading {
  SummaryText Source;
  std::u16string Text = {};
  INT64 Rpm = 0;
};

// The fans come first. The tick goes round all but the last.
std::array<Reading, kFanCount + 3> gReadings;
constexpr size_t kCycleLength = kFanCount + 2;
// Places in gReadings, which must match the order in which SensorPanels fills it. The processor's
// temperature lies past the cycle, so the tick takes it separately.
constexpr size_t kCoreVoltageReading = kFanCount, kBoardReading = kFanCount + 1, kCpuReading = kFanCount + 2;
size_t gSyMonitorStep;

// Keeps the old text when no new one comes, so a failed read leaves the last value on the page.
void Take(Reading& reading) {
  if (auto text = GetSummaryText(reading.Source, &reading.Rpm)) reading.Text = std::move(*text);
}

Item ReadingLabel(StyleKey style, size_t index) {
  return Label(style, [index] { return gReadings[index].Text; });
}

// Refreshes just the labels in these four styles. A reading shown in a further style has to be
// added to the list.
void ShowReadings() {
  PageTreeForEach(*gSyPageRoot, [](PAGE_ITEM_NODE& node) {
    for (const StyleKey key : {StyleKey(kFanSpeed), {kCpuTemperature}, {kCoreVoltage}, {kBoardTemperature}}) {
      if (node.Key == key) PageTreeRefreshNow(&node);
    }
  });
}

CCurveGraphWidget* Graph(StyleKey key) {
  const PAGE_ITEM_NODE* node = PageNodeFindByKey(gSyPageRoot, key);
  return node ? node->Widget<CCurveGraphWidget>() : nullptr;
}

// The clamp comes before the narrowing to UINT16, which would turn -1 into 65535. A reading of 130
// gives 100.
UINT16 TemperatureSample() {
  return std::clamp<INT64>(GetMonitorValue(MonitorValue::CpuTemperature), 0, kHistorySource.Maximum);
}

void AddTemperatureSample() {
  CCurveGraphWidget* graph = Graph(kHistory);
  if (!graph) return;
  const std::span<UINT16> samples = graph->Samples();
  // Moves the samples one place towards the front, so the oldest drops out: 40, 41, 43 and a new
  // 45 become 41, 43, 45. The copy runs forwards, which the overlap needs.
  std::ranges::copy(samples.subspan(1), samples.begin());
  samples.back() = TemperatureSample();
  graph->GetView()->Redraw();
}

Item FanRow(size_t fan) {
  return Group(kFanRow,
               {
                   Widget(WIDGET_TYPE_ANIMATED_ICON, kFanIcon),
                   Label(kFanName, kFanNames[fan]),
                   ReadingLabel(kFanSpeed, fan),
               })
      .With(ATTR_Y(kFirstFanRowTop + (kFanRowHeight + kFanRowGap) * fan));
}

// A fan at 0 rpm gets the stopped picture and stands still even if "on" is true. At 999 rpm the
// icon has ten frames, at 1000 six.
void AnimateFan(CAnimatedIconWidget& icon, INT64 rpm, bool on) {
  using enum CAnimatedIconWidget::Style;
  icon.SetSecondIconId(rpm > 0 ? 0 : kImageFanStopped);
  icon.SetStyle(rpm < 1000 ? TenFrames : SixFrames);
  icon.Animate(on && rpm > 0);
}

}  // namespace

Item SensorPanels() {
  using enum SummaryText;
  // Replaces the whole table, so the speeds go back to 0, and the texts say "not available" until
  // a reading succeeds.
  gReadings = {{{CpuFan}, {ChassisFan1}, {ChassisFan2}, {CoreVoltage}, {BoardTemperature}, {CpuTemperature}}};
  for (Reading& reading : gReadings) reading.Text = NotAvailable();
  return Group(kSensors, {
                             Label(kHistoryHeading, kStrCpuTemperature),
                             Image(kHistoryGrid),
                             Widget(WIDGET_TYPE_CURVE_GRAPH, kHistory).With(ATTR_CURVE_SOURCE(&kHistorySource)),
                             ReadingLabel(kCpuTemperature, kCpuReading),
                             Label(kSensorHeading, kStrCoreVoltage).With(ATTR_Y(10)),
                             ReadingLabel(kCoreVoltage, kCoreVoltageReading),
                             Label(kSensorHeading, kStrBoardTemperature).With(ATTR_Y(74)),
                             ReadingLabel(kBoardTemperature, kBoardReading),
                         });
}

Item FanPanels() {
  Items items{
      Label(kFansHeading, kStrFanProfile),
      Label(kGraphHeading, kStrCpuFan),
      Image(kGraphGrid),
      Widget(WIDGET_TYPE_CURVE_GRAPH, kGraph).With(ATTR_CURVE_SOURCE(&kFanCurveSource)),
      WithTooltip(BarButton(kFanButton, kStrEasyFanButton, FanPageBuild), kStrFanControlTip),
  };
  // The fan's number also picks its name and its reading, so SyFanCount must not exceed kFanCount.
  for (size_t fan = 0; fan < gBoardInfo.SyFanCount; ++fan) items.push_back(FanRow(fan));
  return Group(kFans, std::move(items));
}

// From step 0, five calls take the three fans, the core voltage and the board temperature. The
// fifth brings the step back to 0, and only then do the icons follow the new speeds and the
// history gains a sample, together with the processor's reading.
void SyPageMonitorTick() {
  Take(gReadings[gSyMonitorStep]);
  gSyMonitorStep = (gSyMonitorStep + 1) % kCycleLength;
  if (gSyMonitorStep == 0) {
    SyFanIconsAnimate(true);
    AddTemperatureSample();
    Take(gReadings[kCpuReading]);
  }
  ShowReadings();
}

void SyPageReadAll() {
  for (Reading& reading : gReadings) Take(reading);
  // The history starts level, not with a leap from 0 degrees.
  CCurveGraphWidget* history = Graph(kHistory);
  // A last sample of 0 is taken for a history not yet begun. One under way is kept when the page
  // is shown again.
  if (history && history->Samples().back() == 0) std::ranges::fill(history->Samples(), TemperatureSample());
  ShowReadings();
}

// Icons and readings are paired by order: FanPanels adds the rows by fan number, and gReadings
// starts with the fans. The reading moves on only at an icon that has a view.
void SyFanIconsAnimate(bool on) {
  const Reading* reading = gReadings.data();
  PageTreeForEach(*gSyPageRoot, [&](PAGE_ITEM_NODE& node) {
    if (node.Key == kFanIcon && node.View) AnimateFan(*node.Widget<CAnimatedIconWidget>(), reading++->Rpm, on);
  });
}

// Shows the first fan whichever one was changed, and does nothing if the page has no graph.
void SyMiniFanGraphRefresh() {
  CCurveGraphWidget* graph = Graph(kGraph);
  if (!graph) return;
  graph->Presets = FanProfileToGraph(gFanProfiles.front(), kFanPlot);
  graph->GetView()->Redraw();
}
