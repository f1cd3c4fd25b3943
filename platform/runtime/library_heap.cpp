#include "platform/runtime/library_heap.h"

#include <algorithm>
#include <cstring>
#include <new>

namespace {

// Stands before each block, because LibraryReallocate must know how much to copy.
struct alignas(16) BlockHeader {
  size_t Size;
};

BlockHeader* HeaderOf(void* block) { return static_cast<BlockHeader*>(block) - 1; }

}  // namespace

void* LibraryAllocate(size_t size) {
  size_t total = 0;
  if (__builtin_add_overflow(size, sizeof(BlockHeader), &total)) return nullptr;
  auto* header = static_cast<BlockHeader*>(operator new(total, std::nothrow));
  if (!header) return nullptr;
  header->Size = size;
  return header + 1;
}

void* LibraryAllocateZeroed(size_t count, size_t size) {
  size_t total = 0;
  void* block = __builtin_mul_overflow(count, size, &total) ? nullptr : LibraryAllocate(total);
  return block ? memset(block, 0, total) : nullptr;
}

void* LibraryReallocate(void* block, size_t size) {
  void* moved = LibraryAllocate(size);
  if (moved && block) {
    memcpy(moved, block, std::min(size, HeaderOf(block)->Size));
    LibraryFree(block);
  }
  return moved;
}

void LibraryFree(void* block) {
  if (block) operator delete(HeaderOf(block));
}
