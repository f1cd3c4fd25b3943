#pragma once

#include <memory>
#include <vector>

#include "base/bytes.h"

// Zeroes each block before it goes back to the pool, which nobody clears. A container that grows frees its smaller
// blocks on the way, so one that may hold a password or key needs this even when its owner wipes it at the end.
template <typename T>
struct WipingAllocator {
  using value_type = T;

  WipingAllocator() = default;
  template <typename U>
  explicit(false) WipingAllocator(const WipingAllocator<U>& /*other*/) {}

  T* allocate(size_t count) { return std::allocator<T>().allocate(count); }
  void deallocate(T* block, size_t count) {
    Wipe({reinterpret_cast<UINT8*>(block), count * sizeof(T)});
    std::allocator<T>().deallocate(block, count);
  }

  template <typename U>
  bool operator==(const WipingAllocator<U>& /*other*/) const {
    return true;
  }
};

using SecretBytes = std::vector<UINT8, WipingAllocator<UINT8>>;
