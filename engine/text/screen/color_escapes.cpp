#include "engine/text/screen/color_escapes.h"

#include <algorithm>
#include <array>

#include "engine/text/screen/attributes.h"

namespace {

constexpr std::u16string_view kEscapeStart = u"\x1b[";
constexpr std::u16string_view kWrittenEscapeStart = u"\\x1b[";
constexpr UINT8 kBrightBit = 0x08;

using AnsiCodes = std::array<UINT8, 8>;
constexpr AnsiCodes gAnsiForegroundCodes = {30, 34, 32, 36, 31, 35, 33, 37};
constexpr AnsiCodes gAnsiBackgroundCodes = {40, 44, 42, 46, 41, 45, 43, 47};

UINT8 ColorOfCode(const AnsiCodes& codes, UINT8 code) {
  const auto found = std::ranges::find(codes, code);
  return found == codes.end() ? kInkBlack : static_cast<UINT8>(found - codes.begin());
}

}  // namespace

UINT8 ColorEscape::ApplyTo(UINT8 attribute) const {
  if (Background) attribute = (attribute & kInkMask) | ColorOfCode(gAnsiBackgroundCodes, *Background) << 4;
  if (Foreground) attribute = (attribute & kPaperMask) | ColorOfCode(gAnsiForegroundCodes, *Foreground);
  if (Brightness) attribute = (attribute & ~kBrightBit) | (*Brightness << 3 & kBrightBit);
  return attribute;
}

std::optional<ColorEscape> ParseAnsiColorEscape(std::u16string_view text) {
  if (!text.starts_with(kEscapeStart)) return std::nullopt;
  ColorEscape escape;
  std::optional<UINT8> number;
  UINTN field = 0;
  for (UINTN index = kEscapeStart.size(); index < std::min<UINTN>(text.size(), ESCAPE_MAX_LENGTH); ++index) {
    const CHAR16 character = text[index];
    if (character == u'm') {
      escape.Background = number;
      escape.Length = index + 1;
      return escape;
    }
    if (character == u';') {
      if (field == 0) escape.Brightness = number;
      if (field == 1) escape.Foreground = number;
      ++field;
      number.reset();
    } else if (character >= u'0' && character <= u'9') {
      number = static_cast<UINT8>(number.value_or(0) * 10 + (character - u'0'));
    }
  }
  return std::nullopt;
}

std::u16string_view TextParseAnsiColor(std::u16string_view text) {
  std::u16string_view last;
  for (; !text.empty(); text.remove_prefix(1)) {
    if (const auto escape = ParseAnsiColorEscape(text)) last = text.substr(0, escape->Length);
  }
  return last;
}

std::u16string TextStripAnsiEscapes(std::u16string_view text) {
  std::u16string plain;
  while (!text.empty()) {
    if (text.starts_with(kEscapeStart) || text.starts_with(kWrittenEscapeStart)) {
      const size_t end = text.find(u'm');
      if (end == text.npos) break;
      text.remove_prefix(end + 1);
    } else {
      plain += text.front();
      text.remove_prefix(1);
    }
  }
  return plain;
}
