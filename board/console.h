#pragma once

#include "platform/uefi/types.h"

namespace board {

// Console control, and key-code input over the extended text input.
EFI_STATUS InstallConsole();

}  // namespace board
