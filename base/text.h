#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "base/pool.h"

// ASCII to UCS-2 and back. A character outside ASCII narrows to '?'.
std::u16string Widen(std::string_view ascii);
std::string Narrow(std::u16string_view text);

// The text in a field or variable: up to its NUL, or all of it when it has none.
std::u16string WideTextIn(Bytes field);
std::string AsciiTextIn(Bytes field);

// A text from another driver, where null means empty.
inline std::u16string_view TextOrEmpty(const CHAR16* text) { return text != nullptr ? text : u""; }

// Stores as much of the text as fits before a NUL, and zeroes the rest of the field.
void StoreWideText(std::span<CHAR16> field, std::u16string_view text);

// A NUL-terminated pool copy for another driver to free; null when the pool is exhausted.
PoolPtr<CHAR16> DuplicateWideString(std::u16string_view text);

// Zeroes all the memory that a secret text holds, and empties it. Reserve its room first: growing leaves copies behind.
void Wipe(std::u16string& secret);

constexpr bool IsDigit(CHAR16 c) { return c >= u'0' && c <= u'9'; }
constexpr bool IsLetter(CHAR16 c) { return (c | 0x20) >= u'a' && (c | 0x20) <= u'z'; }
constexpr CHAR16 ToUpper(CHAR16 c) { return IsLetter(c) ? c & ~0x20 : c; }
constexpr CHAR16 ToLower(CHAR16 c) { return IsLetter(c) ? c | 0x20 : c; }

// -1 for a character that is no hexadecimal digit.
constexpr int HexDigitValue(CHAR16 c) {
  if (IsDigit(c)) return c - u'0';
  return ToLower(c) >= u'a' && ToLower(c) <= u'f' ? ToLower(c) - u'a' + 10 : -1;
}

bool EqualIgnoringCase(std::u16string_view a, std::u16string_view b);

// The pieces between separators, without the empty ones. They point into the text.
std::vector<std::string_view> Split(std::string_view text, char separator);
std::vector<std::u16string_view> Split(std::u16string_view text, CHAR16 separator);
