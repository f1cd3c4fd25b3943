// What compiled C++ and the standard library's headers expect of their surroundings.

#include <new>

#include "platform/runtime/processor.h"
#include "platform/runtime/small_blocks.h"
#include "platform/uefi/console.h"
#include "platform/uefi/services.h"

namespace {

constexpr UINTN kAlignment = __STDCPP_DEFAULT_NEW_ALIGNMENT__;

[[noreturn]] void Halt(const CHAR16* reason) {
  if (auto* console = gSystemTable->ConOut) Ignore(console->OutputString(console, reason));
  CpuDeadLoop();
}

[[noreturn]] void Fault() { Halt(u"\r\nVELK Setup: internal error.\r\n"); }

// A large block is whole pages: the firmware hands pages out at once, while a pool block of a few MiB took it longer
// than decoding a picture into it, and freeing one took twice as long again.
constexpr UINTN kPageSize = 4096;
constexpr UINTN kPagesFrom = 64 * 1024;

// The byte before a block tells where it came from: 0 for pages, whose count the header holds, else how far the
// pool's block was moved to align it.
struct alignas(kAlignment) PageHeader {
  UINTN Pages;
};
static_assert(sizeof(PageHeader) == kAlignment);

void* NewPages(UINTN size) {
  if (size > UINTN(-1) - sizeof(PageHeader) - kPageSize) return nullptr;
  const UINTN pages = (size + sizeof(PageHeader) + kPageSize - 1) / kPageSize;
  EFI_PHYSICAL_ADDRESS address = 0;
  if (EFI_ERROR(gBootServices->AllocatePages(AllocateAnyPages, EfiBootServicesData, pages, &address))) return nullptr;
  auto* header = reinterpret_cast<PageHeader*>(address);
  header->Pages = pages;
  auto* block = reinterpret_cast<UINT8*>(header + 1);
  block[-1] = 0;
  return block;
}

void DeletePages(UINT8* block) {
  const auto* header = reinterpret_cast<const PageHeader*>(block) - 1;
  Ignore(gBootServices->FreePages(reinterpret_cast<EFI_PHYSICAL_ADDRESS>(header), header->Pages));
}

// Most blocks are small, and the pool takes far longer over them than runs of pages of our own do. The byte before
// such a block says so; a pool block's is at most kAlignment.
constexpr UINT8 kFromRun = 0xFF;
static_assert(SmallBlocks::kAlignment == kAlignment);
constexpr UINTN kRunPages = SmallBlocks::kRunBytes / kPageSize;

SmallBlocks gSmallBlocks;

// A notification may allocate too. The firmware's pool keeps them out in the same way.
class NotificationsHeld {
 public:
  NotificationsHeld() : mOuter(gBootServices->RaiseTPL(TPL_HIGH_LEVEL)) {}
  NotificationsHeld(const NotificationsHeld&) = delete;
  NotificationsHeld& operator=(const NotificationsHeld&) = delete;
  ~NotificationsHeld() { gBootServices->RestoreTPL(mOuter); }

 private:
  EFI_TPL mOuter;
};

// The pages are had and given back with notifications let in, as the firmware hands out none at the highest level.
void* NewSmallBlock(UINTN size) {
  for (;;) {
    {
      const NotificationsHeld held;
      if (auto* block = static_cast<UINT8*>(gSmallBlocks.Allocate(size))) {
        block[-1] = kFromRun;
        return block;
      }
    }
    EFI_PHYSICAL_ADDRESS run = 0;
    if (EFI_ERROR(gBootServices->AllocatePages(AllocateAnyPages, EfiBootServicesData, kRunPages, &run))) {
      return nullptr;
    }
    const NotificationsHeld held;
    gSmallBlocks.AddRun(reinterpret_cast<void*>(run), size);
  }
}

void DeleteSmallBlock(UINT8* block) {
  void* emptied = nullptr;
  {
    const NotificationsHeld held;
    emptied = gSmallBlocks.Free(block);
  }
  if (emptied) Ignore(gBootServices->FreePages(reinterpret_cast<EFI_PHYSICAL_ADDRESS>(emptied), kRunPages));
}

}  // namespace

// The pool aligns to 8 bytes only.
void* operator new(UINTN size, const std::nothrow_t&) noexcept {
  if (size <= SmallBlocks::kLargest) return NewSmallBlock(size);
  if (size >= kPagesFrom) return NewPages(size);
  void* buffer = nullptr;
  if (size + kAlignment < size ||
      EFI_ERROR(gBootServices->AllocatePool(EfiBootServicesData, size + kAlignment, &buffer))) {
    return nullptr;
  }
  const UINT8 shift = kAlignment - reinterpret_cast<UINTN>(buffer) % kAlignment;
  UINT8* block = static_cast<UINT8*>(buffer) + shift;
  block[-1] = shift;
  return block;
}

void* operator new(UINTN size) {
  void* block = operator new(size, std::nothrow);
  if (block == nullptr) Halt(u"\r\nVELK Setup: out of memory.\r\n");
  return block;
}

void operator delete(void* block) noexcept {
  auto* bytes = static_cast<UINT8*>(block);
  if (bytes == nullptr) return;
  if (bytes[-1] == kFromRun) return DeleteSmallBlock(bytes);
  if (bytes[-1] == 0) return DeletePages(bytes);
  Ignore(gBootServices->FreePool(bytes - bytes[-1]));
}

void* operator new[](UINTN size, const std::nothrow_t& tag) noexcept { return operator new(size, tag); }
void* operator new[](UINTN size) { return operator new(size); }
void operator delete(void* block, UINTN) noexcept { operator delete(block); }
void operator delete[](void* block) noexcept { operator delete(block); }
void operator delete[](void* block, UINTN) noexcept { operator delete(block); }

namespace std {

const nothrow_t nothrow;

void __throw_bad_alloc() { Fault(); }
void __throw_bad_array_new_length() { Fault(); }
void __throw_bad_function_call() { Fault(); }
void __throw_length_error(const char*) { Fault(); }
void __throw_logic_error(const char*) { Fault(); }
void __throw_out_of_range(const char*) { Fault(); }
void __throw_out_of_range_fmt(const char*, ...) { Fault(); }

}  // namespace std

extern "C" {

void* __dso_handle;

// An image stays until the machine is handed over, so its globals are never destroyed.
int __cxa_atexit(void (*)(void*), void*, void*) { return 0; }

void __cxa_pure_virtual() { Fault(); }

[[noreturn]] void abort() { Fault(); }
}
