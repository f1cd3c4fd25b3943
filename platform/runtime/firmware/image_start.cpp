#include "platform/runtime/start.h"

namespace {

// What the link leaves of relocations that it could not pack: add the load address.
struct Relocation {
  UINT64 Offset;
  UINT64 Kind;
  UINT64 Addend;
};

using Constructor = void (*)();

// The packed relocations are words of the image that hold an address as linked. An even entry is the place of one,
// and an odd entry after it a map, from its second bit on, of which of the next 63 words hold one too.
void RelocatePacked(const UINT64* entry, const UINT64* end, UINT64 base) {
  constexpr UINTN kWordsInMap = 63;
  UINT64* next = nullptr;
  for (; entry < end; ++entry) {
    if ((*entry & 1) == 0) {
      next = reinterpret_cast<UINT64*>(base + *entry);
      *next++ += base;
      continue;
    }
    UINT64* word = next;
    for (UINT64 map = *entry >> 1; map != 0; map >>= 1, ++word) {
      if ((map & 1) != 0) *word += base;
    }
    next += kWordsInMap;
  }
}

}  // namespace

#pragma GCC visibility push(hidden)
extern "C" {

// From image.ld. gDataAddress holds its own address as linked.
extern const Relocation gRelocations[], gRelocationsEnd[];
extern const UINT64 gPackedRelocations[], gPackedRelocationsEnd[];
extern const Constructor gConstructors[], gConstructorsEnd[];
extern const UINT64 gDataAddress;

EFI_STATUS EFIAPI ImageMain(EFI_HANDLE image, EFI_SYSTEM_TABLE* system);

EFI_STATUS EFIAPI ImageStart(EFI_HANDLE image, EFI_SYSTEM_TABLE* system) {
  const UINT64 base = reinterpret_cast<UINT64>(&gDataAddress) - gDataAddress;
  RelocatePacked(gPackedRelocations, gPackedRelocationsEnd, base);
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
