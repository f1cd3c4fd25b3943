#pragma once

#include <string_view>
#include <type_traits>
#include <vector>

#include "base/bytes.h"

namespace tools {

using Blob = std::vector<UINT8>;

inline void AppendOne(Blob& blob, Bytes bytes) { blob.insert(blob.end(), bytes.begin(), bytes.end()); }
inline void AppendOne(Blob& blob, const Blob& bytes) { AppendOne(blob, Bytes(bytes)); }

template <typename T>
requires std::is_trivially_copyable_v<T>
void AppendOne(Blob& blob, const T& value) { AppendOne(blob, BytesOf(value)); }

template <typename Char>
void AppendOne(Blob& blob, std::basic_string_view<Char> text) {
  AppendOne(blob, ElementBytes(text));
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
