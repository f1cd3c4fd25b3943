#pragma once

#include <memory>
#include <utility>

#include "base/bytes.h"

// Zero-filled pool memory; null when there is none.
void* AllocateZeroedPool(UINTN size);
// The same, left as the firmware hands it out, for a caller that writes every byte before it reads any.
void* AllocateUnfilledPool(UINTN size);

// Frees a block of PoolArray: whole pages when it has a count of them, else pool.
struct BlockDeleter {
  UINTN Pages = 0;
  void operator()(const void* block) const;
};

// Zero-filled boot-services data; null when there is none. A block of 64 KiB and more is whole pages, whose count is
// stored: the firmware hands them out and takes them back far faster than a pool block of that size.
void* AllocateZeroedBlock(UINTN size, BlockDeleter& deleter);

// The same, left as the firmware hands it out, for a caller that writes every byte before it reads any.
void* AllocateBlock(UINTN size, BlockDeleter& deleter);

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

  static PoolArray Allocate(UINTN count) { return AllocateWith(count, AllocateZeroedBlock); }

  // Its records hold whatever the memory held, so every one must be written before it is read.
  static PoolArray AllocateUnfilled(UINTN count) { return AllocateWith(count, AllocateBlock); }

  static PoolArray CopyOf(std::span<const T> source) {
    PoolArray copy = AllocateUnfilled(source.size());
    copy.CopyFrom(source);
    return copy;
  }

  // Keeps the contents and zero-fills what is new. After a failure nothing has changed.
  [[nodiscard]] bool Resize(UINTN count) { return ResizeWith(count, AllocateZeroedBlock); }

  // The same, but what is new holds whatever the memory held, for a caller that writes it before it reads it.
  [[nodiscard]] bool ResizeUnfilled(UINTN count) { return ResizeWith(count, AllocateBlock); }

  // Forgets the tail without moving the rest.
  void Truncate(UINTN count) { mCount = count < mCount ? count : mCount; }

  // Hands the buffer to a caller across a protocol, who frees it as pool.
  T* Release() {
    if (mData.get_deleter().Pages != 0) {
      // NOLINTNEXTLINE(bugprone-sizeof-expression): an array of pointers holds pointers.
      PoolArray pooled(static_cast<T*>(AllocateUnfilledPool(mCount * sizeof(T))), mCount);
      if (pooled) pooled.CopyFrom(Span());
      *this = std::move(pooled);
    }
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

  PoolArray(T* data, UINTN count, BlockDeleter deleter) : mData(data, deleter), mCount(data != nullptr ? count : 0) {}

  bool ResizeWith(UINTN count, void* (*allocate)(UINTN, BlockDeleter&)) {
    PoolArray resized = AllocateWith(count, allocate);
    if (!resized) return false;
    resized.CopyFrom(*this);
    *this = std::move(resized);
    return true;
  }

  static PoolArray AllocateWith(UINTN count, void* (*allocate)(UINTN, BlockDeleter&)) {
    UINTN size = 0;
    // NOLINTNEXTLINE(bugprone-sizeof-expression): an array of pointers holds pointers.
    if (__builtin_mul_overflow(count, sizeof(T), &size)) return {};
    BlockDeleter deleter;
    T* data = static_cast<T*>(allocate(size, deleter));
    return PoolArray(data, count, deleter);
  }

  std::unique_ptr<T, BlockDeleter> mData;
  UINTN mCount = 0;
};

using PoolBuffer = PoolArray<UINT8>;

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
