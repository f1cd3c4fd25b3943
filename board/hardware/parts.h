// What the demonstration board is made of. The menus and the simulated hardware are both built from these tables.
#pragma once

#include <iterator>

#include "platform/uefi/board_info.h"

namespace board {

inline constexpr CHAR8 kProcessorName[] = "Meridian M7 3600G 8-Core Processor with Graphics";
inline constexpr UINT32 kBaseClockMegahertz = 100;

inline constexpr CHAR16 kModuleMaker[] = u"Norland";
inline constexpr UINT32 kModuleCount = 2;
inline constexpr UINT32 kModuleMegabytes = 8192;
// Besides describing the module, this is the memory clock in use when the tuning leaves it on
// kAuto.
inline constexpr UINT16 kModuleMegahertz = 2400;

// The setup driver puts a read-out beside a supply or a timing when it knows the string id of its prompt.
struct Supply {
  UINT16 PromptId;
  const CHAR16* Prompt;
  EFI_GUID Protocol;
  // Nominal applies when the tuning leaves the supply on kAuto. In each row it lies a whole number
  // of steps above Lowest, as 1025 = 900 + 5 * 25.
  UINT16 Nominal, Lowest, Highest, Step;  // mV
};

// Stored supply voltages and the readers in sensors.cpp go by position in this table. A new row
// needs a reader of its own there, or a static_assert stops the build.
inline constexpr Supply kSupplies[] = {
    {1836, u"VDDCR SOC Voltage", VOLTAGE_READ_PROTOCOL::kSocGuid, 1025, 900, 1200, 25},
    {1909, u"DRAM Voltage", VOLTAGE_READ_PROTOCOL::kMemoryGuid, 1200, 1200, 1600, 50},
    {1912, u"1.05V Chipset Voltage", VOLTAGE_READ_PROTOCOL::kChipsetCoreGuid, 1050, 1050, 1150, 25},
    {1915, u"2.5V Chipset Voltage", VOLTAGE_READ_PROTOCOL::kChipsetIoGuid, 2500, 2500, 2700, 50},
    {1918, u"CPU 1.80V Voltage", VOLTAGE_READ_PROTOCOL::kPllGuid, 1800, 1800, 2000, 50},
    {1922, u"VTTDDR Voltage", VOLTAGE_READ_PROTOCOL::kTerminationGuid, 600, 600, 800, 25},
};
// The row of the DRAM voltage above, which must follow that row if it moves.
inline constexpr size_t kMemorySupply = 1;

struct MemoryTiming {
  UINT16 PromptId;
  const CHAR16* Prompt;
  UINT16 Register;  // within a memory controller
  UINT8 Shift;
  // The register is put together without masking, so Highest must fit below the shift of the next
  // field: a tRAS of 48 at shift 8 stays clear of the field at 16.
  UINT16 Nominal, Lowest, Highest, Step;  // clocks
};

inline constexpr size_t kPrimaryTimingCount = 5;
// Stored timings are matched by position, so moving a row would give its stored value to another
// timing. Rows may share a register, as tRC and tRP do: nominally 0x208 holds 17 << 16 | 56.
inline constexpr MemoryTiming kMemoryTimings[] = {
    {1977, u"CAS# Latency (tCL)", 0x204, 0, 17, 12, 24, 1},
    {2100, u"RAS# to CAS# Read Delay (tRCDRD)", 0x204, 16, 17, 12, 24, 1},
    {2102, u"RAS# to CAS# Write Delay (tRCDWR)", 0x204, 24, 17, 12, 24, 1},
    {1981, u"RAS# Precharge Time (tRP)", 0x208, 16, 17, 12, 24, 1},
    {1983, u"RAS# Active Time (tRAS)", 0x204, 8, 39, 28, 48, 1},
    {2153, u"Row Cycle Time (tRC)", 0x208, 0, 56, 42, 76, 2},
    {2155, u"Row to Row Delay, Short (tRRD_S)", 0x20C, 0, 4, 4, 10, 1},
    {2157, u"Row to Row Delay, Long (tRRD_L)", 0x20C, 8, 6, 4, 12, 1},
    {2159, u"Four Activate Window (tFAW)", 0x210, 0, 26, 16, 44, 2},
    {2165, u"Write Recovery Time (tWR)", 0x218, 0, 18, 10, 26, 2},
    {2173, u"Refresh Cycle Time (tRFC)", 0x260, 0, 420, 260, 640, 20},
    {2179, u"CAS# Write Latency (tCWL)", 0x214, 0, 12, 10, 20, 2},
};

struct MemoryProfile {
  UINT16 Megahertz;
  UINT16 Millivolts;
  UINT16 Timings[kPrimaryTimingCount];
};

// The timings fit the first five rows of kMemoryTimings in order: 38 is within the range of tRAS,
// but above that of the four rows before it.
inline constexpr MemoryProfile kMemoryProfiles[] = {
    {3200, 1350, {16, 18, 18, 18, 38}},
    {2933, 1300, {16, 17, 17, 17, 36}},
};

}  // namespace board
