#pragma once

#include "platform/uefi/types.h"

namespace board {

// What the board stores those global variables under that QEMU's firmware keeps to itself.
inline constexpr EFI_GUID kSubstituteGuid = Guid("A95C1D70-36E8-4B2F-8D14-C07B5E92F3A6");

// Lists the board's languages, makes writable the variables that QEMU's firmware keeps to itself, and traces each
// variable write as "variable NAME writing" and then "variable NAME written: Success".
EFI_STATUS ServePlatformVariables();

}  // namespace board
