/*
 * Replaces the process's new and delete and provides the pool services, both on top of malloc. A
 * header in front of the memory records its size and origin, so that Free can check how it was
 * allocated. Blocks from the pool services, and those that image code gets from new while a Memory
 * exists, are also linked and counted. The destructor of Memory drops what is still linked, which
 * brings the figures back to zero for the next power-on.
 */
#include "host/memory.h"

#include <sanitizer/asan_interface.h>

#include <algorithm>
#include <cstring>
#include <new>
#include <vector>

#include "host/image_library.h"

// A power-off abandons whatever the images hold. The pool's own figures are what find leaks.
extern "C" const char* __asan_default_options() {
  return "detect_leaks=0:handle_abort=1:detect_stack_use_after_return=0";
}
extern "C" const char* __ubsan_default_options() { return "print_stacktrace=1"; }

namespace host {
namespace {

constexpr UINTN kPageSize = 4096;
constexpr UINTN kLargestBlock = UINTN{512} << 20;
// The firmware's pool is not cleared.
constexpr UINT8 kStale = 0xAF;

enum class Origin : UINT32 { Pool = 0x706F6F6C, FallibleNew, New };

// Precedes every allocation of the process. Only the images' blocks are linked.
struct Block {
  // Null links mean that the block is in neither list; Unlink relies on it.
  Block* Previous;
  Block* Next;
  UINTN Size;
  Origin From;
  bool Counted;
};

// Both lists are rings through a head that links to itself when empty, so linking and unlinking
// need no special case for the ends.
Block gCounted{&gCounted, &gCounted};
Block gAbandoned{&gAbandoned, &gAbandoned};
UINTN gBytes, gBlocks, gPeak;
// The same secret in each of its encodings.
std::vector<std::vector<UINT8>> gSecrets;
bool gSecretFreed;

[[gnu::no_sanitize_address]] bool HasSecret(const Block* block) {
  const UINTN size = block->Size;
  for (const std::vector<UINT8>& secret : gSecrets) {
    // An empty secret would be found in any block, so it is passed over. The search starts behind
    // the header.
    if (!secret.empty() && memmem(block + 1, size, secret.data(), secret.size()) != nullptr) return true;
  }
  return false;
}

[[gnu::no_sanitize_address]] void Link(Block* block, Block& list) {
  block->Previous = &list;
  block->Next = list.Next;
  // The old first block is reached through the new one, whose own link must therefore be set
  // beforehand.
  list.Next = block->Next->Previous = block;
}

[[gnu::no_sanitize_address]] void* Allocate(UINTN size, Origin origin, bool counted) {
  auto* block = static_cast<Block*>(std::malloc(sizeof(Block) + size));
  Require(block != nullptr, "the process has memory");
  *block = {nullptr, nullptr, size, origin, counted};
  if (counted) {
    Link(block, gCounted);
    // Adds to the total first, so that the peak includes this block.
    gPeak = std::max(gPeak, gBytes += size);
    ++gBlocks;
  }
  // Makes the sanitizer report stray access just in front of the memory. The functions here that
  // touch a header are exempt from its checks for the same reason.
  ASAN_POISON_MEMORY_REGION(block, sizeof(Block));
  // The header takes 32 bytes on a 64-bit platform, so the memory keeps malloc's alignment of 16.
  return block + 1;
}

[[gnu::no_sanitize_address]] void Unlink(Block* block) {
  if (block->Next == nullptr) return;
  block->Previous->Next = block->Next;
  block->Next->Previous = block->Previous;
  block->Next = nullptr;
  // A block that was set aside has left the figures already and must not be subtracted again when
  // it is freed later.
  if (!block->Counted) return;
  block->Counted = false;
  // Has to happen while the block still has its contents, before the caller frees it.
  gSecretFreed |= HasSecret(block);
  gBytes -= block->Size;
  --gBlocks;
}

[[gnu::no_sanitize_address]] void Free(void* memory, bool toPool) {
  if (memory == nullptr) return;
  Block* block = static_cast<Block*>(memory) - 1;
  // Both kinds of new end in the same delete, which can't tell them apart; the pool's blocks must
  // go back through FreePool.
  Require(toPool ? block->From == Origin::Pool : block->From == Origin::New || block->From == Origin::FallibleNew,
          "a block is freed once, and the way it was allocated");
  Unlink(block);
  // No origin has the value 0, so the header no longer fits either way of freeing.
  block->From = {};
  std::free(block);
}

// A test may still hold a text or list that the driver made, so those are only set aside.
[[gnu::no_sanitize_address]] void DropAll() {
  while (gCounted.Next != &gCounted) {
    Block* block = gCounted.Next;
    Unlink(block);
    // Only blocks from the plain new are kept for FreeAbandoned; those from the pool and from the
    // nothrow new are freed at once.
    block->From == Origin::New ? Link(block, gAbandoned) : std::free(block);
  }
}

[[gnu::no_sanitize_address]] bool AnyBlockHasSecret() {
  for (const Block* block = gCounted.Next; block != &gCounted; block = block->Next) {
    if (HasSecret(block)) return true;
  }
  return false;
}

void* New(UINTN size, Origin origin, const void* caller) {
  const bool counted = Memory::Exists() && IsInImageLibrary(caller);
  if (origin == Origin::FallibleNew) {
    // Only image code can be struck by a planned failure. The test of counted comes first, so
    // allocations of the host itself don't advance the fault.
    if (size > kLargestBlock || (counted && EFI_ERROR(Memory::Get().Allocations().Next()))) return nullptr;
  }
  return Allocate(size, origin, counted);
}

}  // namespace

Memory::Memory(EFI_BOOT_SERVICES& services) {
  services.AllocatePool = Service<&Memory::AllocatePool>::Call;
  services.FreePool = Service<&Memory::FreePool>::Call;
  services.AllocatePages = Service<&Memory::AllocatePages>::Call;
  services.FreePages = Service<&Memory::FreePages>::Call;
  // The peak belongs to one power-on, while the other figures were already brought down by
  // DropAll.
  gPeak = 0;
}

Memory::~Memory() {
  // With the secrets forgotten first, the blocks that DropAll unlinks are not searched for them.
  WatchFor({});
  DropAll();
}

// Free unlinks the first block each time, so the loop ends when the head points to itself. It
// expects the memory behind the header, hence the + 1.
void Memory::FreeAbandoned() {
  while (gAbandoned.Next != &gAbandoned) Free(gAbandoned.Next + 1, false);
}

UINTN Memory::BytesInUse() const { return gBytes; }
UINTN Memory::BlocksInUse() const { return gBlocks; }
UINTN Memory::PeakBytes() const { return gPeak; }

void Memory::WatchFor(std::initializer_list<Bytes> secrets) {
  gSecrets.clear();
  // Stores copies, so the caller's bytes need not outlive the call.
  for (const Bytes secret : secrets) gSecrets.emplace_back(secret.begin(), secret.end());
  gSecretFreed = false;
}

bool Memory::HoldsSecret() const { return gSecretFreed || AnyBlockHasSecret(); }

EFI_STATUS Memory::AllocatePool(EFI_MEMORY_TYPE, UINTN size, void** buffer) {
  // Checked before the fault is asked, so a request that is too large doesn't use up a planned
  // failure.
  if (size > kLargestBlock) return EFI_OUT_OF_RESOURCES;
  RETURN_IF_ERROR(mFault.Next());
  *buffer = std::memset(Allocate(size, Origin::Pool, true), kStale, size);
  return EFI_SUCCESS;
}

EFI_STATUS Memory::FreePool(void* buffer) {
  // Free itself passes over null, as delete must, so the pool's stricter rule is checked here.
  Require(buffer != nullptr, "FreePool is not given null");
  Free(buffer, true);
  return EFI_SUCCESS;
}

EFI_STATUS Memory::AllocatePages(EFI_ALLOCATE_TYPE, EFI_MEMORY_TYPE type, UINTN pages, EFI_PHYSICAL_ADDRESS* memory) {
  // Pages come from the same pool and obey the same limit, fault and figures: 3 pages are one
  // block of 12288 bytes.
  return AllocatePool(type, pages * kPageSize, reinterpret_cast<void**>(memory));
}

EFI_STATUS Memory::FreePages(EFI_PHYSICAL_ADDRESS memory, UINTN) { return FreePool(reinterpret_cast<void*>(memory)); }

}  // namespace host

// The return address has to be taken in the operator itself. Inside host::New it would point to
// this operator and not to the code that allocates.
void* operator new(UINTN size) { return host::New(size, host::Origin::New, __builtin_return_address(0)); }
void* operator new[](UINTN size) { return host::New(size, host::Origin::New, __builtin_return_address(0)); }
void* operator new(UINTN size, const std::nothrow_t&) noexcept {
  return host::New(size, host::Origin::FallibleNew, __builtin_return_address(0));
}
void* operator new[](UINTN size, const std::nothrow_t&) noexcept {
  return host::New(size, host::Origin::FallibleNew, __builtin_return_address(0));
}
void operator delete(void* memory) noexcept { host::Free(memory, false); }
void operator delete[](void* memory) noexcept { host::Free(memory, false); }
// The size is not needed, as the header has it.
void operator delete(void* memory, UINTN) noexcept { host::Free(memory, false); }
void operator delete[](void* memory, UINTN) noexcept { host::Free(memory, false); }
