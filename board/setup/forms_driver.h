#pragma once

#include "platform/uefi/types.h"

namespace board {

// Creates the variables that are missing, with their defaults, and publishes the board's form set with its callbacks.
// To be called before the setup driver starts.
EFI_STATUS InstallSetupForms();

}  // namespace board
