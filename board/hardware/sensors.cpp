/*
 * Makes up the board's readings from the tuning settings and from waves that follow the clock.
 * InstallSensors works out the clocks and base voltages once and has to run before a reading is
 * taken. The readings build on each other: the core voltage raises the processor temperature, and
 * that temperature sets the fan speeds through FanSpeedAt. The other supplies are reported without
 * drift.
 */
#include "board/hardware/sensors.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

#include "base/format.h"
#include "base/protocols.h"
#include "board/hardware/fans.h"

namespace board {
namespace {

CLOCK_INFO_PROTOCOL gClocks;
INT32 gCoreMillivolts;
UINT16 gSupplyMillivolts[std::size(kSupplies)];

// Goes from -amplitude to amplitude and back in the given number of seconds.
INT32 Drift(INT32 amplitude, INT32 period) {
  EFI_TIME now{};
  Ignore(gRuntimeServices->GetTime(&now, nullptr));
  // The phase comes from the time of day and not from a counter, so readings taken within the same
  // second agree.
  const INT32 phase = (now.Minute * 60 + now.Second) % period;
  // With amplitude 40 and period 40 this gives -40 at second 0, 0 at second 10 and 40 at second
  // 20, then falls again.
  return amplitude - 2 * amplitude * std::abs(2 * phase - period) / period;
}

INT32 EFIAPI Temperature(HwmSensor sensor) {
  // In tenths of a degree: 1250 mV centres on 44.0 °C and 1350 mV on 51.5 °C, and the two waves
  // together add at most 5 degrees either way.
  if (sensor == HwmSensor::CpuTemperature) return 440 + (gCoreMillivolts - 1250) * 3 / 4 + Drift(40, 40) + Drift(10, 6);
  return sensor == HwmSensor::BoardTemperature ? 325 + Drift(10, 180) : 0;
}

INT32 EFIAPI Voltage(HwmSensor sensor) {
  switch (sensor) {
    case HwmSensor::CoreVoltage: return gCoreMillivolts + Drift(12, 8);
    case HwmSensor::Rail3V3: return 3328 + Drift(16, 30);
    case HwmSensor::Rail5V: return 5040 + Drift(20, 36);
    case HwmSensor::Rail12V: return 12096 + Drift(48, 50);
    default: return 0;
  }
}

INT32 Turning(size_t fan, INT32 wobble) {
  // FanSpeedAt takes whole degrees, hence the division by ten.
  const INT32 rpm = FanSpeedAt(fan, Temperature(HwmSensor::CpuTemperature) / 10);
  // A stopped fan must read exactly 0, so the wobble is left out.
  return rpm != 0 ? rpm + wobble : 0;
}

INT32 EFIAPI FanSpeed(HwmSensor sensor) {
  switch (sensor) {
    case HwmSensor::CpuFan: return Turning(0, Drift(9, 14));
    case HwmSensor::ChassisFan1: return Turning(1, Drift(14, 18));
    case HwmSensor::ChassisFan2: return Turning(2, Drift(11, 24));
    default: return 0;
  }
}

EFI_STATUS EFIAPI ReadCoreSupply(UINT64* millivolts) {
  *millivolts = Voltage(HwmSensor::CoreVoltage);
  return EFI_SUCCESS;
}

// The callback is not told which supply it is asked for, so each supply gets its own instance with
// the index built in.
template <size_t kIndex>
EFI_STATUS EFIAPI ReadSupply(UINT64* millivolts) {
  *millivolts = gSupplyMillivolts[kIndex];
  return EFI_SUCCESS;
}

HWM_SENSOR_PROTOCOL gSensors = {Temperature, Voltage, FanSpeed};
constexpr VOLTAGE_READ_PROTOCOL kCoreReader = {ReadCoreSupply};
constexpr VOLTAGE_READ_PROTOCOL kSupplyReaders[] = {{ReadSupply<0>}, {ReadSupply<1>}, {ReadSupply<2>},
                                                    {ReadSupply<3>}, {ReadSupply<4>}, {ReadSupply<5>}};
static_assert(std::size(kSupplyReaders) == std::size(kSupplies));

// The automatic overclock overrides a chosen ratio, and a chosen ratio overrides power saving.
// Ratios are set in quarters: 145 gives 36250, which is 36.25.
UINT32 RatioThousandths(const TuningSettings& tuning) {
  if (tuning.AutomaticOverclock) return 40'250;
  if (tuning.CoreRatioQuarters != kAuto) return tuning.CoreRatioQuarters * 250;
  return tuning.PowerSaving ? 32'000 : 36'000;
}

INT32 CoreMillivolts(const TuningSettings& tuning) {
  // Each 40 thousandths of ratio away from 36 changes the request by 1 mV: 40250 gives 1356 mV and
  // 32000 gives 1150. The cast comes first because an unsigned difference would wrap for ratios
  // below 36.
  const INT32 requested = 1250 + (static_cast<INT32>(RatioThousandths(tuning)) - 36'000) / 40;
  const INT32 offset = tuning.CoreOffsetNegative ? -tuning.CoreOffsetMillivolts : tuning.CoreOffsetMillivolts;
  switch (tuning.CoreVoltage) {
    case kCoreVoltageManual: return tuning.CoreMillivolts;
    case kCoreVoltageOffset: return requested + offset;
    default: return requested;
  }
}

}  // namespace

EFI_STATUS InstallSensors(const TuningSettings& tuning) {
  const UINT32 ratio = RatioThousandths(tuning);
  // The overclocked ratio gives 100 * 40250 / 1000 = 4025 MHz.
  gClocks = {.CpuMegahertz = kBaseClockMegahertz * ratio / 1000,
             .ApuTenthsOfMegahertz = kBaseClockMegahertz * 10,
             .CpuRatioThousandths = ratio,
             .MemoryMegahertz = tuning.MemoryMegahertz != kAuto ? tuning.MemoryMegahertz : kModuleMegahertz,
             .MemoryMegabytes = kModuleCount * kModuleMegabytes};
  gCoreMillivolts = CoreMillivolts(tuning);

  EFI_HANDLE handle = nullptr;
  for (size_t i = 0; i < std::size(kSupplies); ++i) {
    gSupplyMillivolts[i] = tuning.SupplyMillivolts[i] != kAuto ? tuning.SupplyMillivolts[i] : kSupplies[i].Nominal;
    // The supplies share one handle, which is possible because each has its own protocol GUID.
    RETURN_IF_ERROR(InstallProtocol(handle, kSupplies[i].Protocol, &kSupplyReaders[i]));
  }
  RETURN_IF_ERROR(InstallProtocol(handle, VOLTAGE_READ_PROTOCOL::kCoreGuid, &kCoreReader));
  RETURN_IF_ERROR(InstallProtocol(handle, gClocks));
  return InstallProtocol(handle, gSensors);
}

// Each callback returns 0 for a sensor that is not its own, so the first that does not return 0
// also settles the unit. A known sensor that reads 0, such as a stopped fan, gives an empty text,
// and an unknown one gives no value.
std::optional<std::u16string> ReadingText(HwmSensor sensor) {
  if (const INT32 tenths = Temperature(sensor)) return FormatWideString(u"%d°C", tenths / 10);
  if (const INT32 rpm = FanSpeed(sensor)) return FormatWideString(u"%d RPM", rpm);
  // The remainder is padded to three digits, so 5040 mV becomes 5.040 V.
  if (const INT32 mv = Voltage(sensor)) return FormatWideString(u"%d.%03d V", mv / 1000, mv % 1000);
  using enum HwmSensor;
  constexpr HwmSensor kSensors[] = {CpuTemperature, BoardTemperature, CpuFan, ChassisFan1, ChassisFan2,
                                    CoreVoltage,    Rail3V3,          Rail5V, Rail12V};
  return std::ranges::count(kSensors, sensor) != 0 ? std::optional(std::u16string()) : std::nullopt;
}

}  // namespace board
