#pragma once

#include "platform/uefi/types.h"

enum EFI_BOOT_MODE : UINT32 {
  BOOT_WITH_FULL_CONFIGURATION = 0x00,
  BOOT_ON_S4_RESUME = 0x05,
  BOOT_ON_FLASH_UPDATE = 0x12,
  BOOT_IN_RECOVERY_MODE = 0x20,
};

struct EFI_HOB_GENERIC_HEADER {
  UINT16 HobType;
  UINT16 HobLength;
  UINT32 Reserved;
};

// The first record of the HOB list, which is a configuration table.
struct EFI_HOB_HANDOFF_INFO_TABLE {
  static constexpr EFI_GUID kGuid = Guid("7739F24C-93D7-11D4-9A3A-0090273FC14D");

  EFI_HOB_GENERIC_HEADER Header;
  UINT32 Version;
  EFI_BOOT_MODE BootMode;
  EFI_PHYSICAL_ADDRESS MemoryLimits[5];
};
static_assert(sizeof(EFI_HOB_HANDOFF_INFO_TABLE) == 56);
