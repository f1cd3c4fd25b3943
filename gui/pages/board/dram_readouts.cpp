// The values that the memory controllers use now, shown beside the questions that set them. An item is known by the
// string id of its question's prompt.

#include <algorithm>

#include "base/format.h"
#include "gui/pages/board/board_info.h"
#include "gui/pages/board/monitor_values.h"
#include "gui/pages/board/pci_space.h"
#include "platform/runtime/processor.h"
#include "platform/uefi/services.h"

namespace {

constexpr UINT8 kColumnCount = 2;

struct RegisterField {
  UINT32 Of(UINT32 value, UINT8 column) const { return value >> (Shift + column * ShiftPerColumn) & Mask; }

  UINT16 Item;
  UINT32 Address;
  UINT32 Mask;
  UINT8 Shift = 0;
  UINT8 ShiftPerColumn = 0;
};

// clang-format off
constexpr RegisterField gDctTimingTable[] = {
    {1977, 0x200, 0x1F, 0},  {1979, 0x200, 0x1F, 8},   {1981, 0x200, 0x1F, 16},   {1983, 0x200, 0x3F, 24},
    {2023, 0x094, 0x1, 20},  {1985, 0x204, 0x7F, 0},   {2062, 0x204, 0xF, 24},    {2064, 0x204, 0xF, 8},
    {2070, 0x204, 0xF, 12},  {1987, 0x20C, 0xF, 8},    {2072, 0x20C, 0xF, 12},    {2060, 0x20C, 0x1F, 0},
    {2066, 0x22C, 0x1F, 0},  {2068, 0x204, 0x3F, 16},  {1989, 0x2A0, 0x7FF, 0, 16}, {2082, 0x218, 0x3, 30},
    {2084, 0x218, 0xF, 24},  {2086, 0x218, 0xF, 16},   {2088, 0x218, 0xF, 8},     {2090, 0x218, 0xF, 0},
    {2092, 0x21C, 0xF, 28},  {2094, 0x21C, 0xF, 24},   {2096, 0x21C, 0x1F, 16},   {2098, 0x21C, 0x1F, 8},
    {2125, 0x214, 0xF, 16},  {2127, 0x214, 0xF, 8},    {2129, 0x214, 0xF, 0},     {2131, 0x20C, 0x7FF, 20},
    {2123, 0x094, 0x1, 15},  {2133, 0x208, 0x3FF, 20}, {2135, 0x208, 0xFFFF, 0},  {2137, 0x220, 0x3F, 8},
    {2139, 0x220, 0xF, 0},   {2141, 0x224, 0xFF, 24},  {2143, 0x224, 0xF, 8},     {2145, 0x224, 0x1F, 0},
    {2147, 0x228, 0xFF, 0, 8}, {2151, 0x22C, 0xFF, 24},
};
constexpr UINT16 kCommandRateItem = 2023;

// The address is an index for the additional-data port.
constexpr RegisterField gDctImpedanceTable[] = {
    {2025, 0x3041, 0x3F},  {2026, 0x209041, 0x3F}, {2027, 0x4041, 0x3F}, {2028, 0x102041, 0x3F},
    {2029, 0x10041, 0x7F}, {2030, 0x18041, 0x7F},  {2031, 0x1B04D, 0xF},
};
constexpr UINT16 kFirstDataImpedanceItem = 2029;

struct Impedance {
  UINT8 Code;
  const CHAR16* Ohms;
};
constexpr Impedance kCommandImpedances[] = {{1, u"120"}, {3, u"60"}, {7, u"40"}, {15, u"30"}, {31, u"24"}, {63, u"20"}};
constexpr Impedance kDataImpedances[] = {
    {1, u"480"},    {4, u"240"},    {5, u"160"},   {12, u"120"}, {13, u"96"},    {15, u"80"},
    {21, u"68"},    {48, u"60"},    {49, u"53.3"}, {52, u"48"},  {53, u"43.6"},  {112, u"40"},
    {113, u"36.9"}, {116, u"34.3"}, {117, u"32"},  {124, u"30"}, {125, u"28.2"}, {127, u"26.7"},
};

constexpr RegisterField gUmcTimingTable[] = {
    {1977, 0x204, 0x3F, 0},   {1981, 0x208, 0x3F, 16},  {1983, 0x204, 0x7F, 8},   {2100, 0x204, 0x3F, 16},
    {2102, 0x204, 0x3F, 24},  {2070, 0x20C, 0x1F, 8},   {2064, 0x20C, 0x1F, 0},   {2153, 0x208, 0xFF, 0},
    {2155, 0x20C, 0x1F, 0},   {2157, 0x20C, 0x1F, 8},   {2159, 0x210, 0x7F, 0},   {2161, 0x214, 0x1F, 8},
    {2163, 0x214, 0x7F, 16},  {2165, 0x218, 0x7F, 0},   {2167, 0x21C, 0xFFF, 20}, {2169, 0x220, 0xF, 24},
    {2171, 0x224, 0xF, 24},   {2173, 0x260, 0x7FF, 0},  {2175, 0x260, 0x7FF, 11}, {2177, 0x260, 0x3FF, 22},
    {2179, 0x214, 0x3F, 0},   {2181, 0x20C, 0x1F, 24},  {2183, 0x228, 0x1F, 8},   {2185, 0x228, 0xF, 0},
    {2187, 0x224, 0xF, 16},   {2189, 0x224, 0xF, 8},    {2191, 0x224, 0xF, 0},    {2193, 0x220, 0xF, 16},
    {2195, 0x220, 0xF, 8},    {2197, 0x220, 0xF, 0},    {2199, 0x254, 0x1F, 24},
};
// clang-format on

constexpr struct {
  UINT16 Item;
  EFI_GUID Supply;
} gDramVoltageItems[] = {
    {1810, VOLTAGE_READ_PROTOCOL::kCoreGuid},        {1836, VOLTAGE_READ_PROTOCOL::kSocGuid},
    {1909, VOLTAGE_READ_PROTOCOL::kMemoryGuid},      {1912, VOLTAGE_READ_PROTOCOL::kChipsetCoreGuid},
    {1915, VOLTAGE_READ_PROTOCOL::kChipsetIoGuid},   {1918, VOLTAGE_READ_PROTOCOL::kPllGuid},
    {1922, VOLTAGE_READ_PROTOCOL::kTerminationGuid},
};

bool gDramChannelPresent[kColumnCount] = {true, true};

template <typename Row, size_t kCount>
const Row* FindItem(const Row (&table)[kCount], UINT16 item) {
  const Row* found = std::ranges::find(table, item, &Row::Item);
  return found != std::end(table) ? found : nullptr;
}

// Generation 1 has two DRAM controllers behind one set of registers.

constexpr UINT8 kDctGeneration = 1;
constexpr UINT64 kDctSelect = PciFunction{0, 0x18, 1}.Register(0x10C);
constexpr PciFunction kDct = {0, 0x18, 2};

void SelectDct(UINT8 channel) { MmioWrite<UINT32>(kDctSelect, (MmioRead<UINT32>(kDctSelect) & ~7u) | channel); }
UINT32 ReadDct(UINT32 offset) { return MmioRead<UINT32>(kDct.Register(offset)); }

bool DctHoldsMemory(UINT8 channel) {
  SelectDct(channel);
  return ReadDct(0x40) != 0 || ReadDct(0x48) != 0;
}

// Nothing when the controller does not answer.
std::optional<UINT32> ReadDctAdditionalData(UINT32 index) {
  constexpr UINT32 kIndexRegister = 0x98, kDataRegister = 0x9C, kDone = 1u << 31;
  constexpr int kLongestWaitMicroseconds = 1000;
  MmioWrite<UINT32>(kDct.Register(kIndexRegister), index);
  for (int waited = 0; waited < kLongestWaitMicroseconds; ++waited) {
    if (ReadDct(kIndexRegister) & kDone) return ReadDct(kDataRegister);
    Ignore(gBootServices->Stall(1));
  }
  return std::nullopt;
}

std::u16string ReadDctImpedance(const RegisterField& field) {
  const std::optional<UINT32> data = ReadDctAdditionalData(field.Address);
  if (!data) return {};
  const auto steps =
      field.Item < kFirstDataImpedanceItem ? std::span<const Impedance>(kCommandImpedances) : kDataImpedances;
  const auto step = std::ranges::find(steps, *data & field.Mask, &Impedance::Code);
  return FormatWideString(u"%5s", step != steps.end() ? step->Ohms : u"0");
}

UINT32 ReadDctTiming(UINT16 item, UINT8 column) {
  const RegisterField* field = FindItem(gDctTimingTable, item);
  return field != nullptr ? field->Of(ReadDct(field->Address), column) + (item == kCommandRateItem ? 1 : 0) : 0;
}

// Generations 2 and 3 have two memory-controller units, which generation 2 wires the other way round.

bool HasUmcs(UINT8 generation) { return generation == 2 || generation == 3; }

UINT32 ReadUmc(UINT8 generation, UINT8 column, UINT32 offset) {
  MmioWrite<UINT32>(kSmnIndex, kUmcBases[generation == 2 ? 1 - column : column] + offset);
  return MmioRead<UINT32>(kSmnData);
}

UINT32 ReadUmcTiming(UINT8 generation, UINT16 item, UINT8 column) {
  const RegisterField* field = FindItem(gUmcTimingTable, item);
  return field != nullptr ? field->Of(ReadUmc(generation, column, field->Address), column) : 0;
}

void RefreshChannels(UINT8 generation) {
  for (UINT8 column = 0; column < kColumnCount; ++column) {
    if (generation == kDctGeneration) gDramChannelPresent[column] = DctHoldsMemory(column);
    if (HasUmcs(generation)) gDramChannelPresent[column] = (ReadUmc(generation, column, kUmcClockRegister) & 0x7F) != 0;
  }
}

std::u16string FormatVoltage(UINT16 item) {
  const auto* row = FindItem(gDramVoltageItems, item);
  const UINT64 millivolts = row != nullptr ? ReadSupplyMillivolts(row->Supply) : 0;
  return FormatWideString(u"%d.%03dV", millivolts / 1000, millivolts % 1000);
}

}  // namespace

std::optional<UINT8> IsDramTimingItem(UINT16 itemId) {
  const UINT8 generation = PlatformGetPackageType().Generation;
  RefreshChannels(generation);
  const bool isTiming = generation == kDctGeneration
                            ? FindItem(gDctTimingTable, itemId) || FindItem(gDctImpedanceTable, itemId)
                            : HasUmcs(generation) && FindItem(gUmcTimingTable, itemId);
  if (isTiming) return kColumnCount - 1;
  if (FindItem(gDramVoltageItems, itemId)) return kDramVoltageColumn;
  return std::nullopt;
}

std::u16string FormatDramValue(UINT16 itemId, UINT8 column) {
  if (column == kDramVoltageColumn) return FormatVoltage(itemId);
  if (column >= kColumnCount || !gDramChannelPresent[column]) return {};
  const UINT8 generation = PlatformGetPackageType().Generation;
  if (HasUmcs(generation)) return FormatWideString(u"%5d", ReadUmcTiming(generation, itemId, column));
  if (generation != kDctGeneration) return {};
  SelectDct(column);
  if (const RegisterField* impedance = FindItem(gDctImpedanceTable, itemId)) return ReadDctImpedance(*impedance);
  return FormatWideString(u"%5d", ReadDctTiming(itemId, column));
}
