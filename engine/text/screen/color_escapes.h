// Inline colours in text: ESC "[" brightness ";" foreground ";" background "m".
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/uefi/types.h"

constexpr UINTN ESCAPE_MAX_LENGTH = 11;

struct ColorEscape {
  UINTN Length = 0;  // in characters, from ESC to "m"
  std::optional<UINT8> Brightness;
  std::optional<UINT8> Foreground;
  std::optional<UINT8> Background;

  UINT8 ApplyTo(UINT8 attribute) const;
};

// The escape that the text begins with, if it does.
std::optional<ColorEscape> ParseAnsiColorEscape(std::u16string_view text);

// The last escape in the text; empty when there is none.
std::u16string_view TextParseAnsiColor(std::u16string_view text);

// Drops real escapes and those written out as "\x1b[...m".
std::u16string TextStripAnsiEscapes(std::u16string_view text);
