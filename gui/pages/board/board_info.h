// The one seam between the graphical pages and the board. Texts carry colour escapes and hold at most 80 characters.
#pragma once

#include <optional>
#include <string>

#include "gui/pages/board/board_variables.h"
#include "platform/uefi/board_info.h"

enum class MonitorValue : INT32 {
  CpuFrequency = 0,      // MHz
  ApuFrequency = 1,      // 0.1 MHz
  CpuRatio = 2,          // thousandths
  CoreVoltage = 3,       // mV, as all voltages
  CpuTemperature = 4,    // degrees Celsius
  BoardTemperature = 5,  // degrees Celsius
  MemoryFrequency = 7,   // MHz
  MemoryVoltage = 8,
  MemoryCapacity = 10,  // MB
  Rail12V = 11,
  Rail5V = 12,
  Rail3V3 = 13,
  CpuFan = 14,  // RPM, as all fans
  ChassisFan1 = 15,
  ChassisFan2 = 16,
  SpareFan1 = 17,  // this board has no header for these three
  SpareFan2 = 18,
  SpareFan3 = 19,
};

enum class SummaryText : INT32 {
  BoardAndVersion = 0,
  CpuName = 1,  // a long one has a line feed
  CpuFrequency = 2,
  ApuFrequency = 3,
  CpuRatio = 4,
  CoreVoltage = 5,
  CpuTemperature = 6,
  BoardTemperature = 7,
  Memory = 8,  // size, type and frequency
  MemoryFrequency = 9,
  MemoryVoltage = 10,
  SpareVoltage = 11,
  MemoryCapacity = 12,
  Rail3V3 = 13,
  Rail5V = 14,
  Rail12V = 15,
  CpuFan = 16,
  ChassisFan1 = 17,
  ChassisFan2 = 18,
  SpareFan3 = 21,
};

// The read-out columns of a timing are 0 and 1; a voltage has only this one.
constexpr UINT8 kDramVoltageColumn = 255;

// 0 when the source is missing.
INT64 GetMonitorValue(MonitorValue value);

// Nothing for an index without a text, and while "Setup" or "TWind" is missing. A fan also gives its reading.
std::optional<std::u16string> GetSummaryText(SummaryText text, INT64* fanReading = nullptr);

std::u16string GetDimmText(UINT8 slot);
std::u16string GetStorageEntry(UINT8 line);

// There are kTuningChoiceCount choices. Both fail while "Setup" is missing. A new choice asks for a reset.
std::optional<TuningChoice> GetTuningChoice();
EFI_STATUS SetTuningChoice(TuningChoice choice);

// Makes the choice "Customized" when the settings behind it were changed elsewhere.
void SyTuningSync();
// Takes the settings behind the choice as they are now, so that they do not count as changed.
void SyTuningSnapshot();

// For a question that shows read-outs, by its prompt's string id: the last column, 1 or kDramVoltageColumn.
std::optional<UINT8> IsDramTimingItem(UINT16 itemId);
// Empty for a channel without memory.
std::u16string FormatDramValue(UINT16 itemId, UINT8 column);

// How many of each thing the board has for the pages to show.
struct BOARD_INFO_INTERFACE {
  size_t CpuItemCount = 5;
  size_t MemoryItemCount = 3;
  size_t VoltageItemCount = 3;
  size_t FanCount = kFanCount;
  size_t DimmCount = 2;
  size_t SyFanCount = kFanCount;
  size_t StorageEntryCount = 5;
};
inline constexpr BOARD_INFO_INTERFACE gBoardInfo;

// Null when the board has no memory profiles.
extern MEMORY_PROFILE_INFO_PROTOCOL* gMemoryProfileInfo;

// To be called once the variable cache is loaded.
void BoardInfoInit();

bool PageTransitionEnabled();

struct PackageType {
  UINT8 Generation = 0;
  bool Flag = false;
};
// Generation 0 when the platform does not tell.
PackageType PlatformGetPackageType();
