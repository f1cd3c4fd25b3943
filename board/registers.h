#pragma once

#include <functional>

#include "platform/runtime/processor.h"

// The board's processor and chipset, as the driver sees them. Ports and low memory that the board does not map are the
// machine's own; other registers read as 0, and ignore what is written.
namespace board {

struct Registers {
  AddressSpace Space;
  UINT64 First;
  UINT64 Count;
  // Either may be left out.
  std::function<UINT64(UINT64 offset, UINTN width)> Read;
  std::function<void(UINT64 offset, UINTN width, UINT64 value)> Write;
};

EFI_STATUS InstallRegisters();

// A later mapping hides an earlier one.
void MapRegisters(Registers registers);
void MapCpuid(UINT32 leaf, CPUID_RESULT result);

}  // namespace board
