// The parts of the demonstration board that exist only as protocols and registers.
#pragma once

#include "platform/uefi/types.h"

namespace board {

// Starts the processor, memory and sensors with the stored tuning settings. The registers and the
// drives must exist.
EFI_STATUS InstallChipset();

}  // namespace board
