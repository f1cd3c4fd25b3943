#include "gui/pages/board/fan_control.h"

#include <algorithm>

#include "base/byte_reader.h"
#include "base/protocols.h"
#include "base/variables.h"
#include "gui/pages/board/board_info.h"
#include "gui/pages/board/fan_chip.h"
#include "platform/runtime/processor.h"

namespace {

constexpr UINT32 kFirstFanId = static_cast<UINT32>(MonitorValue::CpuFan);
constexpr size_t kCpuFan = 0;
constexpr UINT32 kHighestTemperature = 75;
constexpr UINT32 kPointSpacing = 5;

constexpr UINT32 UncalibratedMinimum(bool pwm) { return pwm ? 153 : 51; }

constexpr FAN_PROFILE Delivered(UINT32 fan, bool pwm) {
  return {.FanId = kFirstFanId + fan,
          .ControlType = pwm ? FanDrive::Pwm : FanDrive::Dc,
          .FanOffOffered = pwm && fan != kCpuFan,
          .FullSpeed = {{0, 100, 100, 100, 100}, {kFullDuty, kFullDuty, kFullDuty, kFullDuty, kFullDuty}},
          .MinimumDuty = UncalibratedMinimum(pwm)};
}

// By fan, then by whether it is driven with PWM.
FAN_PROFILE gFanVariants[kFanCount][2] = {{Delivered(0, false), Delivered(0, true)},
                                          {Delivered(1, false), Delivered(1, true)},
                                          {Delivered(2, false), Delivered(2, true)}};

auto& OfDrive(auto& pair, bool pwm) { return pwm ? pair.Pwm : pair.Dc; }

// Nothing when the variable is too short.
template <typename Record>
std::optional<Record> ReadWhole(const CHAR16* name, const EFI_GUID& guid) {
  const PoolBuffer stored = ReadVariableToPool(name, guid);
  if (stored.Span().size() < sizeof(Record)) return std::nullopt;
  return ReadAt<Record>(stored.Span(), 0);
}

bool IsDrivenByPwm(size_t fan, FanControl control) {
  if (control > FanControl::Automatic) return control == FanControl::Pwm;
  constexpr size_t kFourPinFeature[kFanCount] = {0, 2, 3};
  const auto features = ReadWhole<std::array<UINT8, 7>>(u"SetupHWMFeatures", kBoardSetupGuid);
  return features && (*features)[kFourPinFeature[fan]] == 1;
}

UINT32 MinimumDuty(size_t fan, bool pwm) {
  const auto percents = ReadWhole<FAN_CALIBRATION_DATA>(kFanCalibrationName, kFanCalibrationGuid);
  const auto flags = ReadWhole<FAN_CALIBRATION_FLAGS>(kFanCalibrationFlagsName, kBoardSetupGuid);
  const bool calibrated = percents && flags && (*flags)[fan] == (pwm ? CalibratedAs::Pwm : CalibratedAs::Dc);
  return calibrated ? std::min(DutyOfPercent((*percents)[fan]), kFullDuty) : UncalibratedMinimum(pwm);
}

void LoadPresetCurves(FAN_PROFILE& variant, const FAN_PRESETS_DATA& presets, size_t fan, bool pwm) {
  const FanPresetCurve& standard = OfDrive(presets.Standard[fan], pwm);
  std::ranges::copy(standard.Temperatures, variant.Standard.Temperatures.begin());
  *std::ranges::copy(standard.Duties, variant.Standard.Duties.begin()).out = kFullDuty;

  variant.Turbo = variant.Silent = variant.Standard;
  for (size_t point = 0; point < std::size(standard.Temperatures); ++point) {
    const UINT8 earlier = OfDrive(presets.TurboOffsets, pwm)[point];
    variant.Turbo.Temperatures[point] -= std::min(earlier, standard.Temperatures[point]);
    variant.Silent.Temperatures[point] += OfDrive(presets.SilentOffsets, pwm)[point];
  }
}

void LoadManualCurve(FAN_PROFILE& variant, const TWindFanBlock& block, bool pwm) {
  variant.Manual = {{variant.LowestTemperature, OfDrive(block.LowerTemperature, pwm),
                     OfDrive(block.MiddleTemperature, pwm), block.UpperTemperature, kHighestTemperature},
                    {variant.MinimumDuty, DutyOfPercent(OfDrive(block.LowerDuty, pwm)),
                     DutyOfPercent(OfDrive(block.MiddleDuty, pwm)), DutyOfPercent(block.UpperDuty), kFullDuty}};
  FanEnforceTempSpacing(variant.Manual, variant.LowestTemperature);
}

void StoreManualCurve(TWindFanBlock& block, const FAN_CURVE& curve, bool pwm, UINT32 minimumDuty) {
  const auto& [temperatures, duties] = curve;
  OfDrive(block.LowerTemperature, pwm) = temperatures[1];
  OfDrive(block.MiddleTemperature, pwm) = temperatures[2];
  block.UpperTemperature = std::min(temperatures[3], kHighestTemperature);
  OfDrive(block.LowerDuty, pwm) = PercentOfDuty(std::max(duties[1], minimumDuty));
  OfDrive(block.MiddleDuty, pwm) = PercentOfDuty(duties[2]);
  block.UpperDuty = PercentOfDuty(duties[3] < minimumDuty ? kFullDuty : std::min(duties[3], kFullDuty));
}

void LoadFan(size_t fan, const TWindFanBlock& block, const FAN_PRESETS_DATA& presets) {
  const bool drivenByPwm = IsDrivenByPwm(fan, block.Control);
  gFanVariants[fan][drivenByPwm].MinimumDuty = MinimumDuty(fan, drivenByPwm);
  for (const bool pwm : {false, true}) {
    FAN_PROFILE& variant = gFanVariants[fan][pwm];
    variant.Mode = block.Control == FanControl::FullSpeed ? FanMode::FullSpeed : static_cast<FanMode>(block.Profile);
    if (fan == kCpuFan) variant.ControlType = FanDrive::Fixed;
    variant.FanOff = variant.FanOffOffered && block.AllowFanOff;
    LoadPresetCurves(variant, presets, fan, pwm);
    LoadManualCurve(variant, block, pwm);
  }
  gFanProfiles[fan] = gFanVariants[fan][drivenByPwm];
}

void SelectDrive(size_t fan, FanDrive drive) {
  constexpr UINT32 kFirstChassisFanBit = 3;
  const UINT32 bit = 1 << (kFirstChassisFanBit + fan - 1);
  const auto change = [bit](UINT64 address, bool set) {
    MmioWrite<UINT32>(address, (MmioRead<UINT32>(address) & ~bit) | (set ? bit : 0));
  };
  change(kFanPwmSelectRegister, drive == FanDrive::Pwm);
  if (drive == FanDrive::Pwm) change(kFanPwmInhibitRegister, false);
}

}  // namespace

std::array<FAN_PROFILE, kFanCount> gFanProfiles;

void FanEnforceTempSpacing(FAN_CURVE& curve, UINT32 lowest) {
  auto& temperatures = curve.Temperatures;
  temperatures[0] = lowest;
  for (UINT32 i = 1; i < temperatures.size(); ++i) {
    temperatures[i] = std::max(temperatures[i], lowest + kPointSpacing * (i - 1));
  }
  temperatures[4] = std::min(temperatures[4], kHighestTemperature);
  temperatures[3] = std::min(temperatures[3], temperatures[4]);
  temperatures[2] = std::min(temperatures[2], temperatures[3] - kPointSpacing);
  temperatures[1] = std::min(temperatures[1], temperatures[2] - kPointSpacing);
}

void FanTableInit() {
  const FAN_SETTINGS_DATA* settings = CachedFanSettings();
  const FAN_PRESETS_DATA* presets = CachedFanPresets();
  if (settings && presets) {
    for (size_t fan = 0; fan < kFanCount; ++fan) LoadFan(fan, settings->Fans[fan], *presets);
  }
  // Each installation tells the drivers that watch the table to look again.
  EFI_HANDLE handle = nullptr;
  Ignore(InstallProtocol(handle, FAN_PROFILE_TABLE_PROTOCOL_GUID, gFanProfiles.data()));
}

void FanSetControlMode(UINT32 fanId, FanDrive drive) {
  const size_t fan = fanId - kFirstFanId;
  if (fan >= kFanCount) return;
  if (fan != kCpuFan && drive != FanDrive::Fixed) SelectDrive(fan, drive);
  gFanProfiles[fan] = gFanVariants[fan][drive == FanDrive::Pwm];
}

void FanApplyCurve(UINT32 fanId, FanMode mode, const FAN_CURVE& curve, FanDrive drive, bool fanOff) {
  const size_t fan = fanId - kFirstFanId;
  FAN_SETTINGS_DATA* settings = CachedFanSettings();
  if (fan >= kFanCount || !settings || mode > FanMode::FullSpeed) return;

  const bool pwm = drive == FanDrive::Pwm;
  TWindFanBlock& block = settings->Fans[fan];
  FAN_PROFILE& live = gFanProfiles[fan];
  FAN_PROFILE& variant = gFanVariants[fan][pwm];
  if (drive == FanDrive::Fixed) variant.ControlType = FanDrive::Dc;

  live.Mode = mode;
  block.Control = mode == FanMode::FullSpeed ? FanControl::FullSpeed : pwm ? FanControl::Pwm : FanControl::Dc;
  if (mode != FanMode::FullSpeed) block.Profile = static_cast<FanPreset>(mode);
  if (mode == FanMode::Manual) {
    if (variant.FanOffOffered) block.AllowFanOff = live.FanOff = fanOff;
    variant.Manual = live.Manual = curve;
    StoreManualCurve(block, curve, pwm, live.MinimumDuty);
  }
  FanChipApply(fan, variant, mode, fanOff && variant.FanOffOffered);
}
