#pragma once

#include "platform/uefi/types.h"

namespace board {

// The simulated chip. The board does not run from it, and it is blank again at each power-on.
struct FLASH_CHIP_PROTOCOL {
  static constexpr EFI_GUID kGuid = Guid("B1D7C3E4-6A25-4F98-8E0B-47C92D5A13F6");
  static constexpr UINTN kBlockSize = 4096;
  static constexpr UINTN kBlockCount = 64;
  static constexpr UINTN kSize = kBlockSize * kBlockCount;

  const UINT8* Contents;
  // Erases the block and programs it.
  EFI_STATUS(EFIAPI* WriteBlock)(UINTN block, const UINT8* data);
};

EFI_STATUS InstallFlashChip();

}  // namespace board
