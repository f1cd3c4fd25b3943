/*
 * Simulates the fan registers of the monitor chip and works out the speed they give each fan.
 * StartFans fills the lines in gBanks from the stored settings, protocol calls then change single
 * bytes, and FanSpeedAt evaluates the registers afresh on each call, so a write shows in the next
 * reading. Separately, a tuning request makes Calibrate store a fixed set of calibration results.
 */
#include "board/hardware/fans.h"

#include <algorithm>

#include "base/event.h"
#include "base/protocols.h"
#include "base/variables.h"
#include "board/registers.h"
#include "board/trace.h"
#include "gui/pages/board/board_variables.h"

namespace board {
namespace {

constexpr struct { INT32 SlowestRpm, FastestRpm; } kFans[kFanCount] = {{400, 2600}, {250, 1200}, {320, 1400}};
constexpr FAN_CALIBRATION_DATA kLowestTurningPercent = {24, 35, 28};

// The lowest duties that a fan is driven with before it has been measured.
constexpr UINT8 kDcLowestDuty = 51, kPwmLowestDuty = 153;
constexpr UINT8 kSlopeBits = 0x7F;
// OffBelow is compared as a signed byte, so this value means -128 degrees and the fan does not
// switch off.
constexpr UINT8 kNeverOff = 0x80;

// Slopes are in eighths of a duty step for each degree.
struct Line {
  // Each byte is one register, and a fan's eight follow those of the fan before it: StartDuty is
  // at 0x63 for fan 0 and at 0x6B for fan 1.
  UINT8 OffBelow, Start, Full, StartDuty, Slope, Unused[3];
};
// Changes the slope of the fan's line above Temperature. An all-zero bend leaves the line
// straight.
struct Bend {
  UINT8 Temperature, AddedSlope, Unused[14];
};

// The offset of a byte is its bank times 256 plus its index, so the unused stretches must keep
// their sizes. The bends at 0x210 are in bank 2 from index 0x10.
struct Banks {
  UINT8 Unused0[0x60];
  Line Lines[kFanCount];
  UINT8 Unused1[0x198];
  Bend Bends[kFanCount];
  UINT8 Unused2[0xC0];
};
static_assert(offsetof(Banks, Bends) == 0x210 && sizeof(Banks) == 0x300);

Banks gBanks;
UINT32 gDriveRegisters[3];
Event gTuningRequest;

// The remainder keeps each access inside the three banks, with higher banks repeating them: bank 3
// reaches the same bytes as bank 0.
UINT8& RegisterAt(UINT8 bank, UINT8 index) { return MutableBytesOf(gBanks)[(bank << 8 | index) % sizeof gBanks]; }

void EFIAPI ReadRegister(UINT8 bank, UINT8 index, UINT8* value) { *value = RegisterAt(bank, index); }

void EFIAPI WriteRegister(UINT8 bank, UINT8 index, UINT8 value) {
  RegisterAt(bank, index) = value;
  Trace(u"monitor %d:%02X = %02X", bank, index, value);
}

HWM_ACCESS_PROTOCOL gAccess = {.ReadRegister = ReadRegister, .WriteRegister = WriteRegister};

INT32 DutyAt(const Line& line, const Bend& bend, INT32 degrees) {
  if (degrees < static_cast<INT8>(line.OffBelow)) return 0;
  if (degrees >= line.Full) return kFullDuty;
  const INT32 slope = line.Slope & kSlopeBits;
  // An added slope counts only with its top bit set, and the sum is kept to seven bits, so it can
  // also flatten the line: 18 with 0xF6 added gives 264, which leaves 8.
  const INT32 bentSlope = bend.AddedSlope > kSlopeBits ? (slope + bend.AddedSlope) & kSlopeBits : slope;
  // For a silent DC fan without a bend at 51 degrees, the rise is 18 * 16 = 288 eighths, or 36
  // steps above the starting duty of 51, which makes 87.
  const INT32 rise =
      slope * std::max(degrees - line.Start, 0) + (bentSlope - slope) * std::max(degrees - bend.Temperature, 0);
  return std::clamp<INT32>(line.StartDuty + rise / 8, 0, kFullDuty);
}

// At power-on the board makes do with a straight line near the chosen curve.
Line StartingLine(const TWindFanBlock& settings, bool pwm) {
  // Full stays 0 here, so from 0 degrees up DutyAt returns the full duty. Below that, the starting
  // duty with no slope gives the same.
  if (settings.Control == FanControl::FullSpeed) return {.OffBelow = kNeverOff, .StartDuty = kFullDuty};
  const UINT8 duty = pwm ? kPwmLowestDuty : kDcLowestDuty;
  switch (settings.Profile) {
    case FanPreset::Silent: return {kNeverOff, 35, 80, duty, 18};
    case FanPreset::Turbo: return {kNeverOff, 20, 60, duty, 24};
    case FanPreset::Manual: {
      // One member pointer picks the same drive's value from all three settings, so DC and PWM
      // numbers do not mix.
      const auto drive = pwm ? &PerDrive::Pwm : &PerDrive::Dc;
      const UINT8 start = settings.LowerTemperature.*drive;
      return {pwm && settings.AllowFanOff ? start : kNeverOff, start, settings.UpperTemperature,
              static_cast<UINT8>(settings.LowerDuty.*drive * kFullDuty / 100), 20};
    }
    default: return {kNeverOff, 25, 70, duty, 19};
  }
}

void StartFans() {
  constexpr size_t kFourPinFan = 1;
  const auto stored = ReadVariableAs<FAN_SETTINGS_DATA>(kFanSettingsName, kBoardSetupGuid);
  for (size_t fan = 0; fan < kFanCount; ++fan) {
    const TWindFanBlock settings = stored ? stored->Fans[fan] : TWindFanBlock{.Control = FanControl::Automatic};
    const bool automatic = settings.Control == FanControl::Automatic;
    // An automatic fan is driven by PWM only at index 1. Without stored settings all fans are
    // automatic.
    gBanks.Lines[fan] = StartingLine(settings, automatic ? fan == kFourPinFan : settings.Control == FanControl::Pwm);
  }
}

// The flags name the drive that the stored duties were measured on, so they follow only duties that were stored.
EFI_STATUS StoreCalibration(const FAN_CALIBRATION_FLAGS& flags) {
  RETURN_IF_ERROR(WriteVariable(kFanCalibrationName, kFanCalibrationGuid, kStoredBoot, kLowestTurningPercent));
  return WriteVariable(kFanCalibrationFlagsName, kBoardSetupGuid, kStoredBoot, BytesOf(flags));
}

void Calibrate() {
  // The protocol pointer leads to an array with one profile for each fan.
  const auto* profiles = LocateProtocol<FAN_PROFILE>(FAN_PROFILE_TABLE_PROTOCOL_GUID);
  if (profiles == nullptr) return;
  FAN_CALIBRATION_FLAGS flags;
  for (size_t fan = 0; fan < kFanCount; ++fan) {
    flags[fan] = profiles[fan].ControlType == FanDrive::Pwm ? CalibratedAs::Pwm : CalibratedAs::Dc;
  }
  if (const EFI_STATUS status = StoreCalibration(flags); EFI_ERROR(status)) {
    return Trace(u"fans not calibrated: %r", status);
  }
  Trace(u"fans calibrated");
}

}  // namespace

EFI_STATUS InstallFans() {
  StartFans();
  // These registers only remember what is written. The speed calculation does not look at them.
  MapRegisters({AddressSpace::Memory, kFanPwmSelectRegister, sizeof gDriveRegisters,
                [](UINT64 offset, UINTN) { return gDriveRegisters[offset / sizeof(UINT32)]; },
                [](UINT64 offset, UINTN, UINT64 value) { gDriveRegisters[offset / sizeof(UINT32)] = value; }});
  RETURN_IF_ERROR(gTuningRequest.WatchProtocol(FAN_TUNING_REQUEST_PROTOCOL_GUID, Calibrate));
  return InstallProtocol(gAccess);
}

INT32 FanSpeedAt(size_t fan, INT32 degrees) {
  const INT32 duty = DutyAt(gBanks.Lines[fan], gBanks.Bends[fan], degrees);
  const auto [slowest, fastest] = kFans[fan];
  // Duty 0 stops the fan, while any other duty starts from its slowest speed: at full duty fan 1
  // gets 250 + 950 = 1200 RPM.
  return duty == 0 ? 0 : slowest + (fastest - slowest) * duty / INT32{kFullDuty};
}

}  // namespace board
