#include "platform/runtime/start.h"

namespace {

// A position-independent static link leaves relocations of one kind only: add the load address.
struct Relocation {
  UINT64 Offset;
  UINT64 Kind;
  UINT64 Addend;
};

using Constructor = void (*)();

}  // namespace

#pragma GCC visibility push(hidden)
extern "C" {

// From image.ld. gDataAddress holds its own address as linked.
extern const Relocation gRelocations[], gRelocationsEnd[];
extern const Constructor gConstructors[], gConstructorsEnd[];
extern const UINT64 gDataAddress;

EFI_STATUS EFIAPI ImageMain(EFI_HANDLE image, EFI_SYSTEM_TABLE* system);

EFI_STATUS EFIAPI ImageStart(EFI_HANDLE image, EFI_SYSTEM_TABLE* system) {
  const UINT64 base = reinterpret_cast<UINT64>(&gDataAddress) - gDataAddress;
  for (const Relocation* relocation = gRelocations; relocation < gRelocationsEnd; ++relocation) {
    if (relocation->Kind != 0) *reinterpret_cast<UINT64*>(base + relocation->Offset) = base + relocation->Addend;
  }
  asm volatile("" : : : "memory");

  RuntimeAttach(system);
  for (const Constructor* constructor = gConstructors; constructor < gConstructorsEnd; ++constructor) (*constructor)();
  return ImageMain(image, system);
}
}
#pragma GCC visibility pop
