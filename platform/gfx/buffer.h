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

}  // namespace gfx
