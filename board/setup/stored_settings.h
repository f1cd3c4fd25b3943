// The layouts of the variables that only the board itself interprets.
#pragma once

#include "board/hardware/parts.h"
#include "gui/pages/board/board_variables.h"

namespace board {

// The boot prompt's time-out is not the global "Timeout", which QEMU's firmware overwrites at every start.
inline constexpr CHAR16 kTimeoutName[] = u"Timeout";
inline constexpr EFI_GUID kTimeoutGuid = kBoardSetupGuid;

inline constexpr CHAR16 kHealthDriverCountName[] = u"DrvHealthCount";
inline constexpr EFI_GUID kHealthDriverCountGuid = Guid("2D7F41C8-93B5-4E6A-A017-5C8E3F92B64D");

// Of a frequency, ratio, voltage or timing that the board chooses.
inline constexpr UINT16 kAuto = 0;
inline constexpr UINT8 kNoMemoryProfile = std::size(kMemoryProfiles);
// More needs TuningSettings::AllowOvervoltage.
inline constexpr UINT16 kSafeMemoryMillivolts = 1450;

enum CoreVoltageMode : UINT8 { kCoreVoltageAuto, kCoreVoltageManual, kCoreVoltageOffset };

struct TuningSettings {
  UINT8 MemoryProfile;
  UINT8 CoreRatioQuarters;
  UINT16 MemoryMegahertz;
  CoreVoltageMode CoreVoltage;
  UINT8 CoreOffsetNegative;
  UINT16 CoreMillivolts;
  UINT8 AutomaticOverclock;
  UINT8 CoreBoost;
  UINT16 CoreOffsetMillivolts;
  UINT8 AllowOvervoltage;
  UINT8 PowerSaving;
  UINT8 LoadLine;
  INT8 CurveOffset;
  UINT16 SustainedWatts;
  UINT16 BoostWatts;
  UINT16 SupplyMillivolts[std::size(kSupplies)];
  UINT16 Timings[std::size(kMemoryTimings)];
};
static_assert(offsetof(TuningSettings, AutomaticOverclock) == offsetof(TUNING_SWITCHES, AutomaticOverclock));
static_assert(offsetof(TuningSettings, PowerSaving) == offsetof(TUNING_SWITCHES, PowerSaving));

inline constexpr CHAR16 kDeviceSettingsName[] = u"DeviceSetup";

// Has the GUID of "Setup".
struct DeviceSettings {
  UINT8 Virtualization;
  UINT8 Multithreading;
  UINT8 ExecuteDisable;
  UINT8 IdleStates;
  UINT8 SataPorts;
  UINT8 SataHotPlug;
  UINT8 DriveSelfTest;
  UINT8 Audio;
  UINT8 Network;
  UINT8 SlotSpeed;
  UINT8 SerialPort;
  UINT8 LegacyUsb;
  UINT16 SerialPortBase;
  UINT8 UsbHandOff;
  UINT8 UsbTimeoutSeconds;
  UINT8 AfterPowerLoss;
  UINT8 WakeByNetwork;
  UINT8 WakeByClock;
  UINT8 WakeHour;
  UINT8 WakeMinute;
  UINT8 NumLock;
  UINT8 DisplayOrder[3];
  UINT8 IgnoredSensors[9];
  CHAR16 AssetTag[20];
};

}  // namespace board
