#include "base/protocols.h"
#include "base/text.h"
#include "gui/pages/board/board_identity.h"
#include "gui/pages/board/board_info.h"
#include "gui/pages/board/board_text.h"

namespace {

std::u16string Marked(bool outOfRange, const std::u16string& text) {
  return outOfRange ? std::u16string(kWarningColor) + text : text;
}

std::u16string Megahertz(MonitorValue value) { return FormatWideString(u"%d MHz", GetMonitorValue(value)); }

std::u16string Volts(INT64 millivolts) { return FormatWideString(u"%d.%03d V", millivolts / 1000, millivolts % 1000); }

std::u16string VoltsWithin(MonitorValue value, INT64 lowest, INT64 highest) {
  const INT64 millivolts = GetMonitorValue(value);
  return Marked(millivolts < lowest || millivolts > highest, Volts(millivolts));
}

std::u16string VoltsUpTo(MonitorValue value, INT64 highest) { return VoltsWithin(value, INT64_MIN, highest); }

std::u16string Rail(MonitorValue value, INT64 nominal) {
  return VoltsWithin(value, nominal - nominal / 10, nominal + nominal / 10);
}

std::u16string DegreesBelow(MonitorValue value, INT64 limit) {
  const INT64 degrees = GetMonitorValue(value);
  return Marked(degrees >= limit, FormatWideString(u"%d°C", degrees));
}

std::u16string ApuFrequency() {
  const INT64 tenths = GetMonitorValue(MonitorValue::ApuFrequency);
  return FormatWideString(u"%d.%d MHz", tenths / 10, tenths % 10);
}

std::u16string Ratio() {
  const INT64 thousandths = GetMonitorValue(MonitorValue::CpuRatio);
  std::u16string text = FormatWideString(u"%d.%03d", thousandths / 1000, thousandths % 1000);
  while (text.ends_with(u'0')) text.pop_back();
  if (text.ends_with(u'.')) text.pop_back();
  return text + u'x';
}

std::u16string Fan(MonitorValue value, const TWindFanBlock& settings, INT64* reading) {
  const INT64 rpm = GetMonitorValue(value);
  if (reading != nullptr) *reading = rpm;
  if (rpm == 0) return std::u16string(kLabelColor).append(NotAvailable());
  const bool tooSlow = settings.LowerSpeedLimit != 0 && rpm <= (settings.LowerSpeedLimit + 1) * 100;
  return Marked(tooSlow, FormatWideString(u"%d RPM", rpm));
}

std::u16string ProcessorName() {
  constexpr size_t kLongestLine = 37;
  auto* protocol = LocateProtocol<CPU_NAME_PROTOCOL>();
  const CPU_NAME_RECORD* record = nullptr;
  if (protocol == nullptr || EFI_ERROR(protocol->GetRecord(protocol, 0, &record)) || record == nullptr) return u" ";
  std::u16string name = FormatWideString(u"%a", record->Name).substr(0, kLongestBoardText);
  if (const size_t blank = name.rfind(u' ', kLongestLine); name.size() > kLongestLine && blank != name.npos) {
    name[blank] = u'\n';
  }
  return name;
}

std::u16string ModuleText(UINT8 slot) {
  const auto* dimms = LocateProtocol<DIMM_INFO_PROTOCOL>();
  if (dimms == nullptr) return {};
  DIMM_RECORD module{};
  if (EFI_ERROR(dimms->GetModule(slot, &module))) return NotAvailable();
  return FormatWideString(u"%s %dMB %dMHz", WideTextIn(BytesOf(module.Name)), module.Megabytes, module.Megahertz);
}

}  // namespace

std::optional<std::u16string> GetSummaryText(SummaryText text, INT64* fanReading) {
  const FAN_SETTINGS_DATA* settings = CachedFanSettings();
  if (CachedBoardSetup() == nullptr || settings == nullptr) return std::nullopt;
  switch (text) {
    case SummaryText::BoardAndVersion:
      return FormatWideString(GetHiiString(kStrBoardAndVersion), kBoardModel, kFirmwareMajorVersion,
                              kFirmwareMinorVersion);
    case SummaryText::CpuName: return ProcessorName();
    case SummaryText::CpuFrequency: return Megahertz(MonitorValue::CpuFrequency);
    case SummaryText::ApuFrequency: return ApuFrequency();
    case SummaryText::CpuRatio: return Ratio();
    case SummaryText::CoreVoltage: return VoltsUpTo(MonitorValue::CoreVoltage, 1630);
    case SummaryText::CpuTemperature: return DegreesBelow(MonitorValue::CpuTemperature, 85);
    case SummaryText::BoardTemperature: return DegreesBelow(MonitorValue::BoardTemperature, 60);
    case SummaryText::Memory:
      return FormatWideString(u"%d MB (DDR4 %dMHz)", GetMonitorValue(MonitorValue::MemoryCapacity),
                              GetMonitorValue(MonitorValue::MemoryFrequency));
    case SummaryText::MemoryFrequency: return Megahertz(MonitorValue::MemoryFrequency);
    case SummaryText::MemoryVoltage: return VoltsUpTo(MonitorValue::MemoryVoltage, 2000);
    case SummaryText::SpareVoltage: return Volts(0);
    case SummaryText::MemoryCapacity: return FormatWideString(u"%d MB", GetMonitorValue(MonitorValue::MemoryCapacity));
    case SummaryText::Rail3V3: return Rail(MonitorValue::Rail3V3, 3300);
    case SummaryText::Rail5V: return Rail(MonitorValue::Rail5V, 5000);
    case SummaryText::Rail12V: return Rail(MonitorValue::Rail12V, 12000);
    case SummaryText::CpuFan: return Fan(MonitorValue::CpuFan, settings->Fans[0], fanReading);
    case SummaryText::ChassisFan1: return Fan(MonitorValue::ChassisFan1, settings->Fans[1], fanReading);
    case SummaryText::ChassisFan2: return Fan(MonitorValue::ChassisFan2, settings->Fans[2], fanReading);
    case SummaryText::SpareFan3: return Fan(MonitorValue::SpareFan3, settings->Fans[0], fanReading);
  }
  return std::nullopt;
}

std::u16string GetDimmText(UINT8 slot) {
  return LabelledLine(slot == 0 ? u"DIMM_A1" : u"DIMM_B1", ModuleText(slot)).substr(0, kLongestBoardText);
}
