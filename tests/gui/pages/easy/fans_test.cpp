/*
 * Follows a fan curve from the page to the settings and the registers of the monitoring chip.
 * Curves hold duties from 0 to 255, while the settings store percents, so the expected numbers
 * change between the two. The first tests call the fan functions directly, the last ones work the
 * page with the mouse and keys. FanTableInit builds the table of profiles from the stored settings
 * and calibration and has to run again when these change.
 */
#include <gmock/gmock.h>

#include "base/protocols.h"
#include "engine/core/variables/variable_cache.h"
#include "gui/pages/board/board_info.h"
#include "gui/pages/board/fan_control.h"
#include "gui/pages/easy/fan_graph.h"
#include "gui/pages/model/main_pages.h"
#include "gui/pages/model/page_show.h"
#include "gui/toolkit/ui_scale.h"
#include "host/processor.h"
#include "platform/runtime/processor.h"
#include "tests/support/machine.h"

namespace {

using testing::ElementsAre;

// A fan's place in the settings and the profiles is its number less 14, so these are 0, 1 and 2.
constexpr UINT32 kCpuFan = 14, kPwmFan = 15, kDcFan = 16;

// Off below, start, full, start duty and slope; then the bend's temperature and slope.
std::vector<int> Registers(UINT32 fanId) {
  const auto read = [](int bank, int index) {
    UINT8 value = 0;
    LocateProtocol<HWM_ACCESS_PROTOCOL>()->ReadRegister(bank, index, &value);
    return value;
  };
  // Fan 16 has its line at 0x70 in bank 0 and its bend at 0x30 in bank 2.
  const int line = 0x60 + 8 * (fanId - kCpuFan), bend = 0x10 + 16 * (fanId - kCpuFan);
  return {read(0, line),     read(0, line + 1), read(0, line + 2), read(0, line + 3),
          read(0, line + 4), read(2, bend),     read(2, bend + 1)};
}

// Fixes the two ends, 20% duty (51) at 0 degrees and full duty at 75, so a case names only the
// three points between them.
FAN_CURVE Through(UINT32 t1, UINT32 d1, UINT32 t2, UINT32 d2, UINT32 t3, UINT32 d3) {
  return {{0, t1, t2, t3, 75}, {51, d1, d2, d3, 255}};
}

class FanControlTest : public testing::Test {
 protected:
  FanControlTest() {
    // The driver supplies the protocols that the table and the registers need, so it is loaded
    // first.
    EXPECT_EQ(machine.LoadDriver(), EFI_SUCCESS);
    FanTableInit();
  }

  Machine machine;
};

TEST_F(FanControlTest, ProgramsTheChip) {
  using enum FanMode;
  using enum FanDrive;
  // Slopes are in eighths of a duty step per degree. For the bend, 60 to 70 over 3 degrees gives
  // 26, and 70 to 200 over 17 gives 61; the last register holds the extra 35 with the top bit set,
  // 0xA3. The bend can only add steepness, so the flattening curve becomes one line, 195 * 8 / 40
  // = 39. Points at the same temperature get the largest slope, 127.
  const struct {
    const char* Name;
    UINT32 Fan;
    FanMode Mode;
    FanDrive Drive;
    FAN_CURVE Curve;
    std::vector<int> Registers;
  } kCases[] = {
      {"two slopes", kCpuFan, Standard, Fixed, {}, {0x80, 20, 70, 51, 17, 50, 0x80 | 39}},
      {"later", kDcFan, Silent, Dc, {}, {0x80, 30, 75, 51, 17, 60, 0x80 | 57}},
      {"one slope", kPwmFan, Turbo, Pwm, {}, {0x80, 30, 60, 153, 27, 0, 0}},
      {"a bend, and fan off", kPwmFan, Manual, Pwm, Through(30, 60, 33, 70, 50, 200), {30, 30, 50, 60, 26, 33, 0xA3}},
      {"flattening", kDcFan, Manual, Dc, Through(30, 60, 50, 160, 70, 255), {0x80, 30, 70, 60, 39, 50, 0x80}},
      {"upright", kCpuFan, Manual, Fixed, Through(40, 60, 40, 90, 40, 99), {0x80, 40, 40, 60, 127, 40, 0x80}},
      {"full speed", kDcFan, FullSpeed, Dc, {}, {0x80, 30, 70, 255, 39, 50, 0}},
  };
  for (const auto& [name, fan, mode, drive, curve, registers] : kCases) {
    // Fan off is asked for in every row, but only the PWM fan in manual mode gets a temperature
    // for it; the others hold 0x80. The rows share one chip, and the full speed row expects the
    // temperatures and slope that the flattening row left for the same fan.
    FanApplyCurve(fan, mode, curve, drive, true);
    EXPECT_EQ(Registers(fan), registers) << name;
  }
}

TEST_F(FanControlTest, StoresAManualCurveWithinTheLimitsAndReadsItBack) {
  FanApplyCurve(kPwmFan, FanMode::Manual, Through(72, 100, 74, 204, 80, 120), FanDrive::Pwm, true);
  const TWindFanBlock& block = CachedFanSettings()->Fans[1];
  // Duties are stored in percent: 204 is 80, 100 is raised to the floor of 60, and the top point
  // is set to 100. Of the temperatures only 80 is cut, to 75; 72 and 74 stay as given.
  EXPECT_THAT(BytesOf(block), ElementsAre(2, 3, 0, 0, 1, 75, 100, 45, 74, 55, 80, 30, 72, 30, 60, 1, 0, 0));

  // The block is a reference into the cache and sees this change. Full speed alters the control
  // but keeps the preset, the manual curve and the fan off choice.
  FanApplyCurve(kPwmFan, FanMode::FullSpeed, {}, FanDrive::Pwm, false);
  EXPECT_EQ(block.Control, FanControl::FullSpeed);
  EXPECT_EQ(block.Profile, FanPreset::Manual);

  FanTableInit();
  const FAN_PROFILE& published = LocateProtocol<FAN_PROFILE>(FAN_PROFILE_TABLE_PROTOCOL_GUID)[1];
  EXPECT_EQ(published.Mode, FanMode::FullSpeed);
  EXPECT_TRUE(published.FanOff);
  // The distance between the points is enforced when the table is built: 74 becomes 70 and 72
  // becomes 65, each five below the next. The 60% floor reads back as 153.
  EXPECT_EQ(published.Manual, (FAN_CURVE{{0, 65, 70, 75, 75}, {153, 153, 204, 255, 255}}));
}

TEST_F(FanControlTest, TrustsOnlyAWholeCalibrationOfTheSameDrive) {
  using enum CalibratedAs;
  const auto minimums = [&](std::vector<UINT8> percents) {
    machine.Variables().Set(kFanCalibrationName, kFanCalibrationGuid, percents);
    FanTableInit();
    return std::vector{gFanProfiles[0].MinimumDuty, gFanProfiles[1].MinimumDuty, gFanProfiles[2].MinimumDuty};
  };
  machine.Variables().Set(kFanCalibrationFlagsName, kBoardSetupGuid, BytesOf(FAN_CALIBRATION_FLAGS{Dc, Pwm, Pwm}));
  // 40% is 102 and 200 is cut to 255. The third fan was measured as PWM but runs on DC, so it
  // falls back to 51.
  EXPECT_THAT(minimums({40, 200, 40}), ElementsAre(102, 255, 51));
  // Two values for three fans are not a whole calibration, so all three go back to their defaults.
  EXPECT_THAT(minimums({40, 40}), ElementsAre(51, 153, 51));
}

TEST_F(FanControlTest, MarksOnlyStoredMeasurementsAsACalibration) {
  // The measurements cannot be stored, so the flags that declare them valid must not be written
  // either. Installing the request protocol is what starts the calibration.
  machine.Variables().FailWrites(EFI_WRITE_PROTECTED, kFanCalibrationName);
  EFI_HANDLE handle = nullptr;
  ASSERT_EQ(InstallProtocol(handle, FAN_TUNING_REQUEST_PROTOCOL_GUID, nullptr), EFI_SUCCESS);
  EXPECT_EQ(machine.Variables().Find(kFanCalibrationFlagsName), nullptr);
  EXPECT_THAT(host::Processor::Get().Trace(), testing::HasSubstr("fans not calibrated: Write Protected"));
}

TEST_F(FanControlTest, DoesWithoutTheChip) {
  const auto before = BytesOf(CachedFanSettings()->Fans[2])[1];
  ASSERT_EQ(UninstallProtocol(LocateHandles<HWM_ACCESS_PROTOCOL>()[0], *LocateProtocol<HWM_ACCESS_PROTOCOL>()),
            EFI_SUCCESS);
  // 13 and 17 lie just outside the known fans and must be ignored. The one between them has to
  // change its settings although there is no chip to program.
  for (const UINT32 fan : {13U, kDcFan, 17U}) FanApplyCurve(fan, FanMode::Turbo, {}, FanDrive::Dc, false);
  EXPECT_NE(BytesOf(CachedFanSettings()->Fans[2])[1], before);
}

TEST(FanControl, LeavesShortSettingsAlone) {
  Machine machine;
  // Twenty bytes hold little more than one fan's block of 18, so the variable is too short for
  // three. The page still has to open and take clicks.
  machine.Variables().Set(kFanSettingsName, kBoardSetupGuid, std::vector<UINT8>(20, 1), kStoredBoot);
  machine.EnterSetup();
  machine.Press(Key::F6);
  machine.Click(u"CHA2 FAN");
  machine.Click(u"Manual");
  EXPECT_EQ(gShownPage, gFanPageRoot);
}

TEST(FanCurves, KeepTheirPointsApart) {
  // The second point is raised to the lower limit of 20 and the last two are cut to 75. The limit
  // at the top wins over the distance, so these two may be equal.
  FAN_CURVE curve{{20, 10, 30, 80, 90}};
  FanEnforceTempSpacing(curve, 20);
  EXPECT_THAT(curve.Temperatures, ElementsAre(20, 20, 30, 75, 75));
  // From zero, the points are pushed up from the limit in steps of five.
  FanEnforceTempSpacing(curve = {}, 40);
  EXPECT_THAT(curve.Temperatures, ElementsAre(40, 40, 45, 50, 55));
}

TEST(FanCurves, SurviveBeingPlotted) {
  constexpr PlotSize kPlot{495, 246};
  // 30 degrees is 148.5 and is rounded to 149, while 110 stops at the right edge. Heights count
  // from the top: 255 is 0, and 128, about 50%, is 123.
  EXPECT_EQ(FanCurveToGraph({{30, 100, 110}, {255, 128}}, kPlot),
            (PlotCurve{{149, 495, 495}, {0, 123, 246, 246, 246}}));
  // A plot unit is finer than a degree or a percent, so each whole value has to come back
  // unchanged. Otherwise a curve would drift each time it is shown.
  for (UINT32 value = 0; value <= 100; ++value) {
    const FAN_CURVE curve{{value}, {DutyOfPercent(value)}};
    EXPECT_EQ(FanGraphToCurve(FanCurveToGraph(curve, kPlot), kPlot), curve);
  }
}

class FanPage : public testing::Test {
 protected:
  void Open() {
    machine.EnterSetup();
    machine.Press(Key::F6);
  }

  // Converts to pixels from the place of the graph in the unscaled layout: 30 degrees and 30% are
  // at (551, 423) before scaling.
  static int X(int degrees) { return ScaleX(403 + degrees * 495 / 100); }
  static int Y(int percent) { return ScaleY(496 - percent * 246 / 100); }
  void DragPoint(int degrees, int percent, int toDegrees, int toPercent) {
    machine.Drag(X(degrees), Y(percent), X(toDegrees), Y(toPercent));
  }
  // By position and not by its text, so that it can also be clicked while it is greyed.
  void ClickFanOff() { machine.Click(ScaleX(410), ScaleY(220)); }

  // Reads the variable and not the cache, to tell what was saved from what is only in effect.
  FAN_SETTINGS_DATA Stored() { return machine.Variables().Read<FAN_SETTINGS_DATA>(kFanSettingsName); }

  Machine machine;
};

TEST_F(FanPage, AProfileActsAtOnceAndIsStoredOnSave) {
  Open();
  EXPECT_FALSE(machine.Shows(u"PWM")) << "the processor's fan has no switch";
  const INT64 standard = GetMonitorValue(MonitorValue::ChassisFan2);
  machine.Press(Key::Up, Key::Up, Key::Enter);
  machine.Press(Key::Right, Key::Right, Key::Right, Key::Enter);
  // The fan is faster although nothing was saved; the stored block still says Automatic.
  EXPECT_GT(GetMonitorValue(MonitorValue::ChassisFan2), standard + 400);
  EXPECT_EQ(Stored().Fans[2].Control, FanControl::Automatic);

  machine.Press(Key::F6, Key::F7, Key::Esc);
  EXPECT_EQ(gShownPage, gAdvancedPageRoot);
  machine.Press(Key::F10, Key::Enter);
  EXPECT_EQ(Stored().Fans[2].Control, FanControl::FullSpeed);
}

TEST_F(FanPage, ADragWaitsForApplyOnAnyScreen) {
  // A mode of another size, offered before setup opens, so the drags work only if the page scales
  // its graph as X and Y do.
  machine.Firmware().Screen.OfferModes({{1280, 1024}});
  Open();
  machine.Click(u"Manual");
  const std::vector<int> manual = Registers(kCpuFan);
  DragPoint(30, 30, 20, 40);
  // Undo leaves nothing for Apply to write. The next drag is dropped by choosing the profile
  // again, so the registers are the same after both.
  machine.Click(u"Undo");
  machine.Click(u"Apply");
  DragPoint(30, 30, 20, 40);
  machine.Click(u"Manual");
  EXPECT_EQ(Registers(kCpuFan), manual);

  DragPoint(30, 30, 20, 40);
  machine.Click(u"Apply");
  // After Apply there is nothing left to undo, so the new point stays.
  machine.Click(u"Undo");
  machine.Click(u"Manual");
  EXPECT_EQ(Registers(kCpuFan)[1], 20);
  // One percent of tolerance, because the point passes through pixels on its way.
  EXPECT_NEAR(CachedFanSettings()->Fans[0].LowerDuty.Dc, 40, 1);
}

TEST_F(FanPage, OnlyAPwmFanUnderManualControlCanStop) {
  Open();
  machine.Click(u"CHA2 FAN");
  EXPECT_FALSE(machine.Shows(kStrFanOff));
  machine.Click(u"PWM");
  EXPECT_EQ(MmioRead<UINT32>(kFanPwmSelectRegister), 0x10);
  ClickFanOff();  // greyed
  machine.Click(u"Manual");
  ClickFanOff();
  // Takes back the click on the switch as it does a dragged point; 0x80 below means that the fan
  // is not turned off at any temperature.
  machine.Click(u"Undo");
  machine.Click(u"Manual");
  EXPECT_EQ(Registers(kDcFan)[0], 0x80);

  // The upper point moves first to make room, since the points must stay five degrees apart. The
  // fan is then off below 55 degrees, and the current temperature is lower.
  DragPoint(45, 75, 62, 75);
  DragPoint(30, 60, 55, 60);
  ClickFanOff();
  machine.Click(u"Apply");
  EXPECT_EQ(GetMonitorValue(MonitorValue::ChassisFan2), 0);

  machine.Click(u"DC");
  EXPECT_EQ(MmioRead<UINT32>(kFanPwmSelectRegister), 0);
  // On DC the fan may not stop, so it has to turn again at once.
  EXPECT_GT(GetMonitorValue(MonitorValue::ChassisFan2), 0);
}

TEST_F(FanPage, CalibrationLowersTheFloorOfTheCurve) {
  Open();
  machine.Click(u"CHA1 FAN");
  machine.Click(u"Manual");
  // The drag asks for 10% both times and ends at the floor. That is the default of 60 on the first
  // pass and the measured 35 after Optimize All.
  for (const int floor : {60, 35}) {
    DragPoint(30, 60, 30, 10);
    machine.Click(u"Apply");
    EXPECT_EQ(CachedFanSettings()->Fans[1].LowerDuty.Pwm, floor);
    machine.Click(u"Optimize All");
  }
}

}  // namespace
