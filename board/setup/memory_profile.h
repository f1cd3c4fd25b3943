#pragma once

#include "platform/uefi/types.h"

namespace board {

EFI_STATUS InstallMemoryProfiles();

// Fills the frequency, voltage and timings being edited in from a profile, or makes them automatic again.
void SelectMemoryProfile(UINT8 option);

}  // namespace board
