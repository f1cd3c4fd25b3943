// The engine's records of the Boot#### and Driver#### variables.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "base/byte_reader.h"
#include "base/device_path.h"
#include "base/pool.h"
#include "platform/uefi/legacy_bios.h"

constexpr EFI_GUID gBootManagerVarGuid = Guid("B4909CF3-7B93-4751-9BD8-5BA8220B9BB2");
constexpr EFI_GUID kDriverManagerGuid = Guid("C0B4FB05-15E5-4588-9FE9-B3D39C067715");

struct LEGACY_DEVICE_ROW {
  UINT16 BbsIndex;
  std::u16string Name;
};

struct BOOT_OPTION_RECORD {
  static constexpr UINT32 kActive = 0x1;
  static constexpr UINT32 kHidden = 0x8;

  std::u16string Variable;
  UINT16 Number = 0;
  UINT32 Attributes = 0;
  std::u16string Description;
  DevicePath Path;
  PoolBuffer MorePaths;  // the rest of the stored path list
  PoolBuffer OptionalData;

  // A legacy option stands for one group of LegacyDevOrder.
  UINTN GroupOffset = 0;
  std::vector<LEGACY_DEVICE_ROW> Devices;

  bool IsActive() const { return Attributes & kActive; }
  bool IsHidden() const { return Attributes & kHidden; }
  bool IsLegacy() const;
  BbsDeviceType LegacyType() const;
};

// In the order in which the variable store lists them.
extern std::vector<BOOT_OPTION_RECORD> gBootOptions;
extern std::vector<BOOT_OPTION_RECORD> gDriverOptions;

// The highest number that no option has. It stands for a disabled option in the cached orders.
extern UINT16 gDisabledOrderMarker;
extern UINT16 gDriverOrderDisabledMarker;

// Nothing when the stored bytes are damaged.
std::optional<BOOT_OPTION_RECORD> LoadOptionParse(Bytes stored);

// The number of a variable named by the prefix and four hexadecimal digits, in either case.
std::optional<UINT16> OptionVariableNumber(std::u16string_view name, std::u16string_view prefix);

// Reads every option again and brings the stored orders into line with them.
void BootOptionsBuild();

// The forms list the options by the counts that the enumeration publishes as volatile variables. A freshly loaded
// cache takes a count that could not be published from the records, or setup would list no option at all.
void BootOptionCountsFillIn();

BOOT_OPTION_RECORD* BootOptionFind(UINT16 number);

// The description, or for a legacy option the name of its group's first device.
std::u16string BootOptionGetName(const BOOT_OPTION_RECORD& option);

// Take an option out of the records and the cached order, and say so. Its variable goes with the next save.
void BootOptionDelete(UINT16 number);
void DriverOptionDelete(UINT16 number);

// Brings back what was deleted since the last save. Call it before the stored values are loaded again.
void BootOptionsUndoDeletions();

// The save of the cached BootOrder and DriverOrder: the options' active bits, the deletions and the
// order itself. The cache keeps its markers. Everything is tried; the first failure is returned.
EFI_STATUS BootOrderSave();
EFI_STATUS DriverOrderSave();
