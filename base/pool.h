#pragma once

#include <memory>
#include <utility>

#include "base/bytes.h"

// Zero-filled pool memory; null when there is none.
void* AllocateZeroedPool(UINTN size);

// Null is allowed.
void FreePool(const void* buffer);

// For pointers that cross a protocol. Within the driver, use the owning types below.
template <typename T>
void FreePoolAndClear(T*& buffer) {
  FreePool(std::exchange(buffer, nullptr));
}

struct PoolDeleter {
  void operator()(const void* buffer) const { FreePool(buffer); }
};

// One record or text that a protocol allocated for us.
template <typename T>
using PoolPtr = std::unique_ptr<T, PoolDeleter>;

// An owned run of plain records. It is false when its allocation failed, and true for a successful one of size 0.
template <typename T>
class PoolArray {
 public:
  PoolArray() = default;
  // Takes over a buffer that a protocol allocated.
  PoolArray(T* data, UINTN count) : mData(data), mCount(data != nullptr ? count : 0) {}
  PoolArray(PoolArray&& other) noexcept : mData(std::move(other.mData)), mCount(std::exchange(other.mCount, 0)) {}
  PoolArray& operator=(PoolArray&& other) noexcept {
    mData = std::move(other.mData);
    mCount = std::exchange(other.mCount, 0);
    return *this;
  }

  static PoolArray Allocate(UINTN count) {
    UINTN size = 0;
    // NOLINTNEXTLINE(bugprone-sizeof-expression): an array of pointers holds pointers.
    if (__builtin_mul_overflow(count, sizeof(T), &size)) return {};
    return {static_cast<T*>(AllocateZeroedPool(size)), count};
  }

  static PoolArray CopyOf(std::span<const T> source) {
    PoolArray copy = Allocate(source.size());
    copy.CopyFrom(source);
    return copy;
  }

  // Keeps the contents and zero-fills what is new. After a failure nothing has changed.
  [[nodiscard]] bool Resize(UINTN count) {
    PoolArray resized = Allocate(count);
    if (!resized) return false;
    resized.CopyFrom(*this);
    *this = std::move(resized);
    return true;
  }

  // Forgets the tail without moving the rest.
  void Truncate(UINTN count) { mCount = count < mCount ? count : mCount; }

  // Hands the buffer to a caller across a protocol.
  T* Release() {
    mCount = 0;
    return mData.release();
  }

  explicit operator bool() const { return mData != nullptr; }
  T* data() const { return mData.get(); }
  UINTN size() const { return mCount; }
  bool empty() const { return mCount == 0; }
  T* begin() const { return data(); }
  T* end() const { return data() + mCount; }
  T& operator[](UINTN index) const { return data()[index]; }
  std::span<T> Span() const { return {data(), mCount}; }

 private:
  void CopyFrom(std::span<const T> source) {
    // NOLINTNEXTLINE(bugprone-sizeof-expression): an array of pointers holds pointers.
    CopyBytes({reinterpret_cast<UINT8*>(data()), mCount * sizeof(T)}, ElementBytes(source));
  }

  PoolPtr<T> mData;
  UINTN mCount = 0;
};

using PoolBuffer = PoolArray<UINT8>;

// A large block of boot-services data in whole pages, which the firmware hands out far faster than a pool block of a
// few MiB. Its bytes are whatever the pages held: the owner writes each one that anybody reads. False when there was
// no room.
class PageBuffer {
 public:
  PageBuffer() = default;
  static PageBuffer Allocate(UINTN size);

  explicit operator bool() const { return mData != nullptr; }
  bool empty() const { return mSize == 0; }
  MutableBytes Span() const { return {mData.get(), mSize}; }

 private:
  struct Pages {
    UINTN Count;
    void operator()(UINT8* block) const;
  };

  PageBuffer(UINT8* block, UINTN size, UINTN pages) : mData(block, Pages{pages}), mSize(size) {}

  std::unique_ptr<UINT8, Pages> mData;
  UINTN mSize = 0;
};

// Calls a service of the form "fill this buffer, or tell me how large it must be" with a buffer that is large enough.
// `read` takes (UINTN* size, void* buffer). Two zero bytes follow the result, so that a text in it is terminated.
template <typename Read>
EFI_STATUS ReadSized(PoolBuffer& result, Read read) {
  UINTN size = 0;
  UINT64 probe = 0;  // Some services refuse a null buffer even for a size of 0.
  if (const EFI_STATUS status = read(&size, &probe); status != EFI_BUFFER_TOO_SMALL) {
    result = {};
    return status;
  }
  PoolBuffer buffer = size < ~UINTN{0} - 2 ? PoolBuffer::Allocate(size + 2) : PoolBuffer{};
  if (!buffer) return EFI_OUT_OF_RESOURCES;
  buffer.Truncate(size);
  RETURN_IF_ERROR(read(&size, buffer.data()));
  buffer.Truncate(size);
  result = std::move(buffer);
  return EFI_SUCCESS;
}
