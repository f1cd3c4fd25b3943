// The board's fan and tuning variables, which its forms and the graphical pages both edit.
#pragma once

#include "engine/core/variables/board_setup.h"
#include "platform/uefi/fan_control.h"

// These two have the GUID of "Setup".
constexpr CHAR16 kFanSettingsName[] = u"TWind";
constexpr CHAR16 kFanPresetsName[] = u"TWindConfig";

enum class FanControl : UINT8 { FullSpeed, Automatic, Pwm, Dc };
enum class FanPreset : UINT8 { Standard, Silent, Turbo, Manual };

// A fan keeps one manual curve for each way of driving it.
struct PerDrive {
  UINT8 Dc;
  UINT8 Pwm;
};

// Temperatures are in degrees Celsius, duties in percent.
struct TWindFanBlock {
  FanControl Control;
  FanPreset Profile;
  UINT8 ForForms2[2];
  UINT8 LowerSpeedLimit;  // 0 for none, else in hundreds of RPM, less one
  UINT8 UpperTemperature;
  UINT8 UpperDuty;
  PerDrive MiddleTemperature;
  PerDrive MiddleDuty;
  PerDrive LowerTemperature;
  PerDrive LowerDuty;
  UINT8 AllowFanOff;
  UINT8 ForForms16[2];
};
static_assert(sizeof(TWindFanBlock) == 18 && offsetof(TWindFanBlock, AllowFanOff) == 15);

struct FAN_SETTINGS_DATA {
  TWindFanBlock Fans[kFanCount];
};

struct FanPresetCurve {
  UINT8 Temperatures[5];
  UINT8 Duties[4];  // of 255, which is the last point's duty
};

struct FAN_PRESETS_DATA {
  struct {
    FanPresetCurve Dc, Pwm;
  } Standard[kFanCount];
  // Degrees by which the Turbo curve lies below, and the Silent curve above, the Standard one.
  struct {
    UINT8 Dc[5], Pwm[5];
  } TurboOffsets, SilentOffsets;
};
static_assert(offsetof(FAN_PRESETS_DATA, TurboOffsets) == 54 && sizeof(FAN_PRESETS_DATA) == 74);

constexpr CHAR16 kTuningName[] = u"VARSTORE_OCMR_SETTINGS_NAME";
constexpr EFI_GUID kTuningGuid = Guid("C05FBA7D-7A92-49E0-BCEE-233B14DCA803");

// The start of the tuning variable. The rest is the board's.
struct TUNING_SWITCHES {
  UINT8 ForForms0[8];
  UINT8 AutomaticOverclock;
  UINT8 ForForms9[4];
  UINT8 PowerSaving;
};
static_assert(offsetof(TUNING_SWITCHES, AutomaticOverclock) == 8 && offsetof(TUNING_SWITCHES, PowerSaving) == 13);

// The values of BOARD_SETUP_DATA::TuningChoice.
enum class TuningChoice : UINT8 { PowerSaving, Normal, Optimal, Customized };
constexpr UINT8 kTuningChoiceCount = 4;

// The variable's record in the current cache, to read or change in place. Null when it is absent or too short.
BOARD_SETUP_DATA* CachedBoardSetup();
FAN_SETTINGS_DATA* CachedFanSettings();
FAN_PRESETS_DATA* CachedFanPresets();
TUNING_SWITCHES* CachedTuningSwitches();
