#pragma once

#include <cstddef>
#include <memory>
#include <new>

namespace gfx {

// An array whose size depends on a picture or a font, so that making it may fail.
template <typename T>
using Buffer = std::unique_ptr<T[]>;

// Zero-filled; null without memory.
template <typename T>
Buffer<T> AllocateBuffer(size_t count) {
  return Buffer<T>(new (std::nothrow) T[count]());
}

// The same, left as the memory was, for a writer that sets every element before anything reads one.
template <typename T>
Buffer<T> AllocateUnfilledBuffer(size_t count) {
  return Buffer<T>(new (std::nothrow) T[count]);
}

}  // namespace gfx
