/*
 * Copies the writable data of the loaded libimages.so while the process starts, and writes that
 * copy back on request. The address range found on the way also tells whether an address lies in
 * the library.
 */
#include "host/image_library.h"

#include <link.h>

#include <cstring>
#include <span>
#include <vector>

#include "platform/uefi/types.h"

namespace host {
namespace {

UINTN gStart, gEnd;
std::span<volatile UINT8> gData;

int FindLibrary(dl_phdr_info* library, size_t, void*) {
  if (std::strstr(library->dlpi_name, "libimages.so") == nullptr) return 0;
  UINTN dataStart = 0;
  gStart = library->dlpi_addr;
  for (const auto& segment : std::span(library->dlpi_phdr, library->dlpi_phnum)) {
    const UINTN start = gStart + segment.p_vaddr;
    // Loadable segments are listed by rising address, so the last one, which holds the writable
    // data, decides both values.
    if (segment.p_type == PT_LOAD) dataStart = start, gEnd = start + segment.p_memsz;
    // The loader makes this part read-only after relocation, and writing the copy back there would
    // crash.
    if (segment.p_type == PT_GNU_RELRO) dataStart = std::max(dataStart, start + segment.p_memsz);
  }
  gData = {reinterpret_cast<UINT8*>(dataStart), gEnd - dataStart};
  // Anything but 0 ends the walk through the libraries.
  return 1;
}

// The data holds the sanitizer's guard zones, which only unchecked code may touch.
[[gnu::no_sanitize_address]] void CopyUnchecked(volatile UINT8* to, const volatile UINT8* from, UINTN size) {
  // The volatile pointers keep the compiler from replacing the loop with memcpy, which the
  // sanitizer checks.
  for (UINTN i = 0; i < size; ++i) to[i] = from[i];
}

// If the library isn't found, the span and the range stay empty, and a reset does nothing.
const std::vector<UINT8> gFreshData = [] {
  dl_iterate_phdr(FindLibrary, nullptr);
  std::vector<UINT8> copy(gData.size());
  CopyUnchecked(copy.data(), gData.data(), copy.size());
  return copy;
}();

}  // namespace

void ResetImageLibrary() { CopyUnchecked(gData.data(), gFreshData.data(), gFreshData.size()); }

bool IsInImageLibrary(const void* address) {
  return reinterpret_cast<UINTN>(address) >= gStart && reinterpret_cast<UINTN>(address) < gEnd;
}

}  // namespace host
