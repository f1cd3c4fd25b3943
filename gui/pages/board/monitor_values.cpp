#include "gui/pages/board/monitor_values.h"

#include "base/protocols.h"
#include "gui/pages/board/board_info.h"

namespace {

INT64 Clock(UINT32 CLOCK_INFO_PROTOCOL::*field) {
  const auto* clocks = LocateProtocol<CLOCK_INFO_PROTOCOL>();
  return clocks != nullptr ? clocks->*field : 0;
}

INT64 Sense(HWM_SENSOR_PROTOCOL::Reader HWM_SENSOR_PROTOCOL::*reader, HwmSensor sensor) {
  const auto* sensors = LocateProtocol<HWM_SENSOR_PROTOCOL>();
  return sensors != nullptr ? (sensors->*reader)(sensor) : 0;
}

INT64 Degrees(HwmSensor sensor) { return Sense(&HWM_SENSOR_PROTOCOL::GetTemperature, sensor) / 10; }
INT64 Millivolts(HwmSensor sensor) { return Sense(&HWM_SENSOR_PROTOCOL::GetVoltage, sensor); }
INT64 FanSpeed(HwmSensor sensor) { return Sense(&HWM_SENSOR_PROTOCOL::GetFanSpeed, sensor); }

}  // namespace

UINT64 ReadSupplyMillivolts(const EFI_GUID& supply) {
  UINT64 millivolts = 0;
  if (const auto* reader = LocateProtocol<VOLTAGE_READ_PROTOCOL>(supply)) Ignore(reader->Read(&millivolts));
  return millivolts;
}

INT64 GetMonitorValue(MonitorValue value) {
  using enum MonitorValue;
  switch (value) {
    case CpuFrequency: return Clock(&CLOCK_INFO_PROTOCOL::CpuMegahertz);
    case ApuFrequency: return Clock(&CLOCK_INFO_PROTOCOL::ApuTenthsOfMegahertz);
    case CpuRatio: return Clock(&CLOCK_INFO_PROTOCOL::CpuRatioThousandths);
    case MemoryFrequency: return Clock(&CLOCK_INFO_PROTOCOL::MemoryMegahertz);
    case MemoryCapacity: return Clock(&CLOCK_INFO_PROTOCOL::MemoryMegabytes);
    case MemoryVoltage: return static_cast<INT64>(ReadSupplyMillivolts(VOLTAGE_READ_PROTOCOL::kMemoryGuid));
    case CpuTemperature: return Degrees(HwmSensor::CpuTemperature);
    case BoardTemperature: return Degrees(HwmSensor::BoardTemperature);
    case CoreVoltage: return Millivolts(HwmSensor::CoreVoltage);
    case Rail12V: return Millivolts(HwmSensor::Rail12V);
    case Rail5V: return Millivolts(HwmSensor::Rail5V);
    case Rail3V3: return Millivolts(HwmSensor::Rail3V3);
    case CpuFan: return FanSpeed(HwmSensor::CpuFan);
    case ChassisFan1: return FanSpeed(HwmSensor::ChassisFan1);
    case ChassisFan2: return FanSpeed(HwmSensor::ChassisFan2);
    case SpareFan1:
    case SpareFan2:
    case SpareFan3: return FanSpeed(HwmSensor::None);
  }
  return 0;
}
