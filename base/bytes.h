#pragma once

#include <span>
#include <type_traits>

#include "platform/uefi/types.h"

using Bytes = std::span<const UINT8>;
using MutableBytes = std::span<UINT8>;

// The bytes of a record or a number.
template <typename T>
requires std::is_trivially_copyable_v<T> Bytes BytesOf(const T& value) {
  return {reinterpret_cast<const UINT8*>(&value), sizeof(T)};
}

template <typename T>
requires std::is_trivially_copyable_v<T> MutableBytes MutableBytesOf(T& value) {
  return {reinterpret_cast<UINT8*>(&value), sizeof(T)};
}

// The bytes of the elements of a vector, span or text.
template <typename Range>
Bytes ElementBytes(const Range& range) {
  // NOLINTNEXTLINE(bugprone-sizeof-expression): the elements may be pointers, whose bytes are wanted.
  return {reinterpret_cast<const UINT8*>(range.data()), range.size() * sizeof(*range.data())};
}

// Copies as much as fits, and returns how much that was.
inline UINTN CopyBytes(MutableBytes to, Bytes from) {
  const UINTN count = to.size() < from.size() ? to.size() : from.size();
  if (count != 0) __builtin_memmove(to.data(), from.data(), count);
  return count;
}

// A record or a number made of the first bytes given; where they run out, it is zero.
template <typename T>
requires std::is_trivially_copyable_v<T> T ValueOfBytes(Bytes bytes) {
  T value{};
  CopyBytes(MutableBytesOf(value), bytes);
  return value;
}

inline bool SameBytes(Bytes a, Bytes b) {
  return a.size() == b.size() && (a.empty() || __builtin_memcmp(a.data(), b.data(), a.size()) == 0);
}

// Zeroes a secret, in a way that the compiler cannot leave out.
inline void Wipe(MutableBytes secret) {
  for (volatile UINT8& byte : secret) byte = 0;
}

constexpr UINTN AlignUp(UINTN value, UINTN alignment) { return (value + alignment - 1) / alignment * alignment; }
