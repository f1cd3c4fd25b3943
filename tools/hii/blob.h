#pragma once

#include <span>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/uefi/types.h"

namespace tools {

using Blob = std::vector<UINT8>;

inline void AppendOne(Blob& blob, std::span<const UINT8> bytes) { blob.insert(blob.end(), bytes.begin(), bytes.end()); }
inline void AppendOne(Blob& blob, const Blob& bytes) { AppendOne(blob, std::span(bytes)); }

template <typename T>
requires std::is_trivially_copyable_v<T>
void AppendOne(Blob& blob, const T& value) {
  AppendOne(blob, std::span(reinterpret_cast<const UINT8*>(&value), sizeof value));
}

template <typename Char>
void AppendOne(Blob& blob, std::basic_string_view<Char> text) {
  for (const Char c : text) AppendOne(blob, c);
  AppendOne(blob, Char{});
}

// Appends numbers and records as they lie in memory, blobs as they are, and string views with their terminator.
void Append(Blob& blob, const auto&... fields) { (AppendOne(blob, fields), ...); }

Blob Pack(const auto&... fields) {
  Blob blob;
  Append(blob, fields...);
  return blob;
}

}  // namespace tools
