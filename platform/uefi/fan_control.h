// What the setup shares with the board's fan drivers.
#pragma once

#include <array>

#include "platform/uefi/types.h"

constexpr size_t kFanCount = 3;

// The registers of the hardware-monitor chip.
struct HWM_ACCESS_PROTOCOL {
  static constexpr EFI_GUID kGuid = Guid("6903637D-EDB3-4B98-A0C3-D4AC7E878BC3");

  void* Unused[4];
  void(EFIAPI* ReadRegister)(UINT8 bank, UINT8 index, UINT8* value);
  void(EFIAPI* WriteRegister)(UINT8 bank, UINT8 index, UINT8 value);
};
static_assert(offsetof(HWM_ACCESS_PROTOCOL, ReadRegister) == 32);

// Each chassis fan has a bit in these two registers. Set in the first and clear in the second, it means PWM.
constexpr UINT64 kFanPwmSelectRegister = 0xFEC30000;
constexpr UINT64 kFanPwmInhibitRegister = 0xFEC30008;

enum class FanMode : UINT32 { Standard, Silent, Turbo, Manual, FullSpeed };
// The processor's fan offers no choice.
enum class FanDrive : UINT32 { Dc, Pwm, Fixed };

constexpr UINT32 kFullDuty = 255;

struct FAN_CURVE {
  std::array<UINT32, 5> Temperatures;  // degrees Celsius
  std::array<UINT32, 5> Duties;        // of kFullDuty

  bool operator==(const FAN_CURVE&) const = default;
};

struct FAN_PROFILE {
  UINT32 FanId;  // the monitor's index of the fan's speed
  FanMode Mode;
  FanDrive ControlType;
  bool FanOffOffered;
  bool FanOff;  // below the first movable point of the manual curve
  UINT8 Padding[2];
  FAN_CURVE Standard, Turbo, Silent, FullSpeed, Manual;
  UINT32 LowestTemperature;
  UINT32 MinimumDuty;
};
static_assert(offsetof(FAN_PROFILE, Standard) == 16 && offsetof(FAN_PROFILE, Manual) == 176);
static_assert(sizeof(FAN_PROFILE) == 224);

// Its interface is an array of kFanCount profiles.
constexpr EFI_GUID FAN_PROFILE_TABLE_PROTOCOL_GUID = Guid("668A01C6-3A88-4C0A-9152-A1B83FB84196");
// Installed without an interface. The platform then measures its fans, and stores the two variables below.
constexpr EFI_GUID FAN_TUNING_REQUEST_PROTOCOL_GUID = Guid("11E1E16E-6536-45B2-B4BD-1BD92C0516DC");

// The lowest duty, in percent, at which each fan still turns.
using FAN_CALIBRATION_DATA = std::array<UINT8, kFanCount>;
constexpr CHAR16 kFanCalibrationName[] = u"FanCalibrateData";
constexpr EFI_GUID kFanCalibrationGuid = Guid("948343AC-A700-4FAB-91C1-AC27C16A0CC3");

// How each fan was driven while it was measured. It has the GUID of "Setup".
enum class CalibratedAs : UINT32 { Pwm = 1, Dc = 2 };
using FAN_CALIBRATION_FLAGS = std::array<CalibratedAs, kFanCount>;
constexpr CHAR16 kFanCalibrationFlagsName[] = u"FanCalibrateFlag";
