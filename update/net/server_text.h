// Reading the ASCII texts that the server sends.
#pragma once

#include <algorithm>
#include <string_view>

#include "base/text.h"

inline std::string_view AsText(Bytes bytes) { return {reinterpret_cast<const char*>(bytes.data()), bytes.size()}; }

// Moves the text on to behind the first mark. Without one it stays as it was.
inline bool SkipPast(std::string_view& text, std::string_view mark) {
  const UINTN at = text.find(mark);
  if (at != text.npos) text.remove_prefix(at + mark.size());
  return at != text.npos;
}

// The decimal number that follows any tabs and blanks; 0 without digits. It stops growing before it could overflow.
inline UINT64 LeadingNumber(std::string_view text) {
  constexpr UINT64 kHuge = UINT64{1} << 60;
  UINT64 value = 0;
  for (UINTN at = text.find_first_not_of(" \t"); at < text.size() && IsDigit(text[at]); ++at) {
    value = std::min(value * 10 + (text[at] - '0'), kHuge);
  }
  return value;
}

// Whether a path or host name can go into a request: it fits, and has no blank or control character to break the line.
inline bool IsRequestWord(std::string_view word) {
  constexpr UINTN kLongest = 127;
  return !word.empty() && word.size() <= kLongest &&
         std::ranges::all_of(word, [](char c) { return c > ' ' && c <= '~'; });
}
