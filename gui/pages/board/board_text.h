// What the texts about the board have in common.
#pragma once

#include <string>

#include "base/format.h"
#include "engine/core/hii_strings.h"
#include "resources/strings.h"

inline constexpr std::u16string_view kLabelColor = u"\x1b[;37;m";
inline constexpr std::u16string_view kValueColor = u"\x1b[;45;m";
inline constexpr std::u16string_view kWarningColor = u"\x1b[;42;m";

inline constexpr size_t kLongestBoardText = 80;

inline std::u16string NotAvailable() { return GetHiiString(kStrNotAvailable); }

// Adds 16 characters to the label and value: two escapes of seven each, plus the colon and space.
// Count them when keeping a text within kLongestBoardText. No escape follows the value.
inline std::u16string LabelledLine(std::u16string_view label, std::u16string_view value) {
  return FormatWideString(u"%s%s: %s%s", kLabelColor, label, kValueColor, value);
}
