#pragma once

#include "platform/uefi/types.h"

namespace board {

// Lists the board's languages, and makes writable the three variables that QEMU's firmware keeps to itself.
EFI_STATUS ServePlatformVariables();

}  // namespace board
