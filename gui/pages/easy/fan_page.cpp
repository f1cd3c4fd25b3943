/*
 * Shows a pop-up in which the user picks a fan, its mode and its drive, and shapes the manual
 * curve. FanPageBuild reads the fan table, builds the tree and loads one chart per fan; from then
 * on each chart holds its fan's working state, and gShownFan tells the handlers which one to act
 * on. A new mode or drive goes to the board at once through FanPageApply, while moved points and
 * the fan-off box wait for the Apply button.
 */
#include "gui/pages/easy/fan_page.h"

#include <algorithm>

#include "base/protocols.h"
#include "gui/pages/board/board_info.h"
#include "gui/pages/board/fan_control.h"
#include "gui/pages/easy/easy_skin.h"
#include "gui/pages/easy/fan_graph.h"
#include "gui/pages/easy/monitor_panels.h"
#include "gui/pages/model/form_skin.h"
#include "gui/pages/model/main_pages.h"
#include "gui/pages/model/page_show.h"
#include "gui/pages/model/page_tree.h"
#include "gui/pages/popups/popup_skin.h"
#include "gui/toolkit/desktop.h"
#include "gui/toolkit/widgets/fan_curve_chart.h"
#include "gui/toolkit/widgets/image.h"

namespace {

using namespace item;
using namespace skin;

constexpr PlotSize kPlot{FAN_CHART_PLOT_WIDTH, FAN_CHART_PLOT_HEIGHT};

constexpr auto kRoot = Style(kFullScreen);
constexpr auto kDim = Style(kFullScreen, Fill(theme::kBackdrop), ATTR_ALPHA(110));
constexpr auto kPlate = Style(At(92, 92), Size(840, 584), Picture(kImageFanPagePlate));
constexpr auto kTitle = Style(kPopupTitle, Ink(theme::kAccent), At(116, 108), Size(792, 26));
constexpr auto kHelp = Style(Font(theme::kFontHelp), Ink(theme::kTextSoft), At(116, 138), Size(792, 50));

constexpr auto kChoice = Style(easy::kButton, Font(theme::kFontBody));
constexpr auto kMarker = Style(Fill(theme::kAccent));
// The buttons touch, one under the other. Each marker stands 3 pixels inside its button.
constexpr INT32 kFanButtonTop = 207, kFanButtonHeight = 52, kMarkerInset = 3;
constexpr auto kFanButton = Style(kChoice, ATTR_X(113), Size(186, kFanButtonHeight));
constexpr auto kFanMarker = Style(kMarker, ATTR_X(113 + kMarkerInset), Size(3, kFanButtonHeight - 2 * kMarkerInset));
constexpr auto kOptimizeButton = Style(kChoice, At(113, 385), Size(186, 42));

constexpr auto kDriveSwitch = Style(form::kSwitch, At(652, 207), ATTR_SWITCH_CAPTIONS(2));
constexpr auto kFanOffBox =
    Style(At(401, 211), Size(20, 20), Picture(kImageFanOffClear), ATTR_HOVER_IMAGE_ID(kImageFanOffChecked),
          ATTR_FOCUS_IMAGE_ID(kImageFanOffClearLit), ATTR_HOVER_FOCUS_IMAGE_ID(kImageFanOffCheckedLit));
constexpr auto kFanOffLabel = Style(kBodyText, At(429, 207), Size(215, 28), kMiddle);

constexpr auto kGrid = Style(At(353, 240), Size(570, 285), Picture(kImageFanChartGrid));
constexpr auto kCharts = Style(At(393, 240), Size(515, 266));
constexpr auto kChart = Style(At(0, 0), Size(515, 266), ATTR_PLOT_ORIGIN_X(10), ATTR_PLOT_ORIGIN_Y(10));
constexpr auto kHandle =
    Style(Size(21, 21), ATTR_CLICKABLE(false), Picture(kImageCurvePoint), ATTR_HOVER_IMAGE_ID(kImageCurvePointLit));
constexpr auto kVeil = Style(At(353, 240), Size(570, 285), Fill(theme::kPanel), ATTR_ALPHA(110));

constexpr INT32 kModeButtonLeft = 331, kModeButtonWidth = 116;
constexpr auto kModeButton = Style(kChoice, ATTR_Y(541), Size(kModeButtonWidth, 44));
constexpr auto kModeMarker = Style(kMarker, ATTR_Y(579), Size(kModeButtonWidth - 2 * kMarkerInset, 3));
constexpr auto kUndoButton = Style(kChoice, At(495, 618), Size(136, 41));
constexpr auto kApplyButton = Style(kUndoButton, ATTR_X(635));
constexpr auto kExitButton = Style(kUndoButton, ATTR_X(775));

struct ModeButton {
  FAN_CURVE_MODE Mode;
  UINT16 Caption;
};

// In the order of the page, which is not that of the preset curves: there manual comes before full
// speed. A button is therefore looked up by its Mode, not by the mode's number.
constexpr ModeButton kModeButtons[] = {
    {FAN_CURVE_STANDARD, kStrFanStandard},    {FAN_CURVE_SILENT, kStrFanSilent}, {FAN_CURVE_TURBO, kStrFanTurbo},
    {FAN_CURVE_FULL_SPEED, kStrFanFullSpeed}, {FAN_CURVE_MANUAL, kStrFanManual},
};

size_t gShownFan;
// While the focus is in the list of fans, what stands beside it may be another fan's.
bool gDimmed;

// Finds the node by counting down at matching keys alone, because && skips index-- for the others.
// Such a node must exist, as the result is dereferenced at once.
PAGE_ITEM_NODE& NthWearing(StyleKey key, size_t index) {
  return *PageNodeFind(gFanPageRoot, [&](const PAGE_ITEM_NODE& node) { return node.Key == key && index-- == 0; });
}

CFanCurveChartWidget& ChartOf(size_t fan) { return *NthWearing(kChart, fan).Widget<CFanCurveChartWidget>(); }
CFanCurveChartWidget& Chart() { return ChartOf(gShownFan); }
FanDrive Drive() { return static_cast<FanDrive>(Chart().ControlType); }
bool IsManual() { return Chart().GetMode() == FAN_CURVE_MANUAL; }

// Compares degrees and duties, not pixels, so a move too small to change either does not count.
// Outside manual mode the answer is false, which keeps Undo and Apply inactive.
bool FanChartModified() {
  const CFanCurveChartWidget& chart = Chart();
  return IsManual() &&
         (chart.FanOff != chart.Presets.FanOff ||
          FanGraphToCurve(chart.GetPoints(), kPlot) != FanGraphToCurve(chart.Presets.Curves[FAN_CURVE_MANUAL], kPlot));
}

ITEM_STATE ShownIf(bool condition) { return condition ? ITEM_STATE_NORMAL : ITEM_STATE_HIDDEN; }
ITEM_STATE UsableIf(bool condition) { return condition && !gDimmed ? ITEM_STATE_NORMAL : ITEM_STATE_INACTIVE; }
ITEM_STATE SwitchState() { return Drive() == FanDrive::Fixed ? ITEM_STATE_HIDDEN : UsableIf(true); }
ITEM_STATE FanOffState() { return gFanProfiles[gShownFan].FanOffOffered ? UsableIf(IsManual()) : ITEM_STATE_HIDDEN; }
ITEM_STATE EditState() { return UsableIf(FanChartModified()); }

// The refresh covers what the state functions decide. The box's tick and the handles' response to
// the pointer are set on the widgets themselves, so they follow separately.
void ShowState() {
  PageTreeRefreshNow(gFanPageRoot);
  NthWearing(kFanOffBox, 0).Widget<CImageButtonWidget>()->SetChecked(Chart().FanOff);
  for (const auto& handle : NthWearing(kChart, gShownFan).Children) handle->View->SetPointerEnabled(!gDimmed);
  Chart().GetView()->Redraw();
}

void FanPageDimControls(bool dim) {
  gDimmed = dim;
  ShowState();
}

// Dimming ends first, since the mode buttons are inactive while it lasts. Buttons and table share
// one order, so manual, entry 4 of the table, is the fifth button.
void FocusModeButton() {
  FanPageDimControls(false);
  const auto* button = std::ranges::find(kModeButtons, Chart().GetMode(), &ModeButton::Mode);
  if (button != std::end(kModeButtons)) DesktopSetFocus(NthWearing(kModeButton, button - kModeButtons).View);
}

// Gives the chart the fan's present curves, the manual one within the fan's limits.
void LoadCurves(size_t fan) {
  // Works on a copy, so gFanProfiles keeps its own curve. With a lowest temperature of 20, points
  // at 10 and 30 degrees become 20 and 30.
  FAN_PROFILE profile = gFanProfiles[fan];
  for (UINT32& degrees : profile.Manual.Temperatures) degrees = std::max(degrees, profile.LowestTemperature);
  for (UINT32& duty : profile.Manual.Duties) duty = std::max(duty, profile.MinimumDuty);
  profile.Manual.Duties.back() = kFullDuty;
  ChartOf(fan).Presets = FanProfileToGraph(profile, kPlot);
  ChartOf(fan).RestorePoints();
}

// Overwrites the working state of each chart, so pending changes are lost for all fans. FanOff is
// set here and not in LoadCurves, which lets ReloadForDrive keep the user's tick.
void LoadCharts() {
  for (size_t fan = 0; fan < gBoardInfo.FanCount; ++fan) {
    const FAN_PROFILE& profile = gFanProfiles[fan];
    CFanCurveChartWidget& chart = ChartOf(fan);
    chart.SetMode(static_cast<FAN_CURVE_MODE>(profile.Mode));
    chart.FanOff = profile.FanOff;
    chart.ControlType = static_cast<UINT32>(profile.ControlType);
    LoadCurves(fan);
  }
}

// Acts on the shown fan alone, and saves the points only in manual mode. The easy page's small
// graph draws from gFanProfiles, so it is refreshed after the new curve is handed over.
// FocusModeButton then works out again whether Undo and Apply are usable.
void FanPageApply() {
  CFanCurveChartWidget& chart = Chart();
  if (IsManual()) chart.SavePoints();
  FanApplyCurve(gFanProfiles[gShownFan].FanId, static_cast<FanMode>(chart.GetMode()),
                FanGraphToCurve(chart.GetPoints(), kPlot), Drive(), chart.FanOff);
  SyMiniFanGraphRefresh();
  FocusModeButton();
}

// Sets the drive before it loads the curves, and drops moved points that were not applied. The
// chart's FanOff stays as it is.
void ReloadForDrive() {
  FanSetControlMode(gFanProfiles[gShownFan].FanId, Drive());
  LoadCurves(gShownFan);
}

// Takes effect without the Apply button. Pressing Manual loads the curve again even if the mode
// was manual already, so pending moves of its points are dropped.
void FanModeButtonEvent(FAN_CURVE_MODE mode) {
  Chart().SetMode(mode);
  if (IsManual()) ReloadForDrive();
  FanPageApply();
}

// Flips between PWM and DC and applies the change at once, with FanOff cleared on the way to DC.
// For a fan of fixed drive SwitchState hides the switch.
void FanTypeSwitchEvent() {
  const bool toDc = Drive() == FanDrive::Pwm;
  Chart().ControlType = static_cast<UINT32>(toDc ? FanDrive::Dc : FanDrive::Pwm);
  if (toDc) Chart().FanOff = false;
  ReloadForDrive();
  FanPageApply();
}

void FanOffEvent() {
  Chart().FanOff = !Chart().FanOff;
  ShowState();
}

void FanUndoEvent() {
  Chart().FanOff = Chart().Presets.FanOff;
  Chart().RestorePoints();
  FocusModeButton();
}

void FanOptimizeAll() {
  // The platform measures its fans while this call lasts. If it fails, the old calibration stays.
  EFI_HANDLE handle = nullptr;
  // Installing the GUID is the whole request, so its interface is null. The table is read again
  // before the graph and the charts are filled from it.
  Ignore(InstallProtocol(handle, FAN_TUNING_REQUEST_PROTOCOL_GUID, nullptr));
  FanTableInit();
  SyMiniFanGraphRefresh();
  LoadCharts();
  PageShow(gFanPageRoot);
  FocusModeButton();
}

// Applies nothing: pending changes are gone, as FanPageBuild makes new charts. The values of the
// page to return to are refreshed before it is shown.
void FanPageExit() {
  PageTreeRefreshValues(gCurrentPage);
  PageShowCurrent();
}

// Stacks the buttons by fan number: fan 2 starts at 207 + 2 * 52 = 311. Focus on a button dims the
// other controls, which still belong to the fan chosen last; pressing it switches fans and moves
// the focus to a mode button. The lambdas copy the number because they outlive the loop.
void AddFanList(Items& items) {
  for (size_t fan = 0; fan < gBoardInfo.FanCount; ++fan) {
    const INT32 top = kFanButtonTop + kFanButtonHeight * fan;
    const auto choose = [fan] {
      gShownFan = fan;
      FocusModeButton();
    };
    items.push_back(Button(kFanButton, kFanNames[fan], choose)
                        .With(ATTR_Y(top))
                        .On(WIDGET_EVENT_FOCUS_IN, [] { FanPageDimControls(true); })
                        .On(WIDGET_EVENT_FOCUS_OUT, [] { FanPageDimControls(false); }));
    items.push_back(
        Image(kFanMarker).With(ATTR_Y(top + kMarkerInset)).InState([fan] { return ShownIf(fan == gShownFan); }));
  }
  items.push_back(Button(kOptimizeButton, kStrFanOptimizeAll, FanOptimizeAll));
}

// The charts share one place, and the state function lets only the shown fan's be seen. Each keeps
// its own points, so going to another fan and back loses no pending move.
void AddCharts(Items& items) {
  Items charts;
  for (size_t fan = 0; fan < gBoardInfo.FanCount; ++fan) {
    const Items handles(kFanCurvePoints, Widget(WIDGET_TYPE_TEXT_BUTTON, kHandle));
    charts.push_back(Widget(WIDGET_TYPE_FAN_CURVE_CHART, kChart, handles).OnActivate(ShowState).InState([fan] {
      return ShownIf(fan == gShownFan);
    }));
  }
  items.insert(items.end(), {
                                Image(kGrid),
                                Group(kCharts, std::move(charts)),
                                Image(kVeil).InState([] { return ShownIf(gDimmed); }),
                            });
}

void AddChartOptions(Items& items) {
  items.insert(items.end(),
               {
                   Widget(WIDGET_TYPE_IMAGE_BUTTON, kFanOffBox).OnActivate(FanOffEvent).InState(FanOffState),
                   Label(kFanOffLabel, kStrFanOff).InState(FanOffState),
                   Widget(WIDGET_TYPE_SWITCH, kDriveSwitch)
                       .Showing(VALUE_FORMAT_BOOL, [] { return WidgetValue::FromNumber(Drive() == FanDrive::Pwm); })
                       .OnActivate(FanTypeSwitchEvent)
                       .InState(SwitchState),
               });
}

void AddModeButtons(Items& items) {
  INT32 x = kModeButtonLeft;
  for (const ModeButton button : kModeButtons) {
    items.push_back(
        Button(kModeButton, button.Caption, [button] { FanModeButtonEvent(button.Mode); }).With(ATTR_X(x)).InState([] {
          return UsableIf(true);
        }));
    items.push_back(Image(kModeMarker).With(ATTR_X(x + kMarkerInset)).InState([button] {
      return ShownIf(Chart().GetMode() == button.Mode);
    }));
    x += kModeButtonWidth;
  }
}

Item Layout() {
  Items items{Image(kDim), Image(kPlate), Label(kTitle, kStrFanPageTitle), Label(kHelp, kStrFanPageHelp)};
  AddFanList(items);
  AddCharts(items);
  AddChartOptions(items);
  AddModeButtons(items);
  items.insert(items.end(), {
                                Button(kUndoButton, kStrFanUndo, FanUndoEvent).InState(EditState),
                                Button(kApplyButton, kStrFanApply, FanPageApply).InState(EditState),
                                Button(kExitButton, kStrFanExit, FanPageExit),
                            });
  return Popup(kRoot, std::move(items)).OnCancel(FanPageExit);
}

}  // namespace

// Loading the charts has to wait for the new tree, in which ChartOf looks them up. The focus comes
// last, as it depends on the mode that the chart was given.
void FanPageBuild() {
  FanTableInit();
  gShownFan = 0;
  gDimmed = false;
  PageShow(&PageTreeBuild(gFanPageRoot, Layout()));
  LoadCharts();
  FocusModeButton();
}

void FanPageHotKeyF6() {
  if (SetupPageIsShown()) FanPageBuild();
}
