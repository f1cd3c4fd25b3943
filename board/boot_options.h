#pragma once

#include "platform/uefi/types.h"

namespace board {

constexpr UINT32 kDiskSignature = 0x4B4C4556;  // as make-boot-disk writes it
constexpr CHAR16 kLoaderPath[] = u"\\EFI\\VELK\\LOADER.EFI";

// Drops the options that QEMU's firmware adds for its own menus and, on the first start, makes the board's: Boot0000
// for the loader on its disk and Boot0001 for any USB drive. At every start, a fixed disk whose volume holds the
// default loader gets an option when none leads there. BootOrder loses the options dropped and gains those made. Call
// it once the disks are connected.
void PrepareBootOptions();

}  // namespace board
