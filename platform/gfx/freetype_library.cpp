#include "platform/gfx/freetype_library.h"

#include <freetype/ftmodapi.h>

#include <algorithm>
#include <cstring>
#include <new>

namespace gfx {
namespace {

// The hinter uses its working state without asking whether it got one, so small blocks must not be refused.
void* Allocate(FT_Memory, long size) {
  constexpr long kLargestCertainBlock = 2048;
  return size <= kLargestCertainBlock ? operator new(size) : operator new(size, std::nothrow);
}

void Free(FT_Memory, void* block) { operator delete(block); }

void* Reallocate(FT_Memory memory, long oldSize, long size, void* block) {
  void* moved = Allocate(memory, size);
  if (!moved) return nullptr;
  memcpy(moved, block, std::min(oldSize, size));
  Free(memory, block);
  return moved;
}

}  // namespace

FT_Library FreeTypeLibrary() {
  static FT_MemoryRec_ memory{nullptr, Allocate, Free, Reallocate};
  static FT_Library library = nullptr;
  if (!library && FT_New_Library(&memory, &library) == 0) FT_Add_Default_Modules(library);
  return library;
}

}  // namespace gfx
