// The parts of the demonstration board that exist only as protocols and registers.
#pragma once

#include <optional>

#include "platform/uefi/types.h"

namespace board {

// Starts the processor, memory and sensors with the stored tuning settings. The variables and the drives must exist.
EFI_STATUS InstallChipset();

// The memory-mapped configuration space. Nothing, or false, for an address outside it.
std::optional<UINT32> ChipsetRead(UINT64 address);
bool ChipsetWrite(UINT64 address, UINT32 value);

}  // namespace board
