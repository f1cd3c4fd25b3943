#pragma once

#include <cstddef>

// The heap of the C libraries that the driver contains, which are compiled to call these in place of malloc, calloc,
// realloc and free. They answer null without memory.
extern "C" {
void* LibraryAllocate(size_t size);
void* LibraryAllocateZeroed(size_t count, size_t size);
void* LibraryReallocate(void* block, size_t size);
void LibraryFree(void* block);
}
