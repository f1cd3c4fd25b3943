#include "engine/text/screen/text_layout.h"

#include <algorithm>

#include "engine/core/glyph_widths.h"
#include "engine/text/screen/color_escapes.h"

namespace {

constexpr CHAR16 kNarrowGlyphSwitch = 0xFFF0;
constexpr CHAR16 kWideGlyphSwitch = 0xFFF1;
constexpr std::u16string_view kEllipsis = u"...";

struct Prefix {
  UINTN Length = 0;
  UINTN Cells = 0;
};

Prefix LongestPrefixWithin(std::u16string_view text, UINTN width) {
  Prefix prefix;
  while (prefix.Length < text.size()) {
    if (const auto escape = ParseAnsiColorEscape(text.substr(prefix.Length))) {
      prefix.Length += escape->Length;
      continue;
    }
    const UINTN cells = TextGlyphCells(text[prefix.Length]);
    if (cells > width - prefix.Cells) break;
    prefix.Cells += cells;
    ++prefix.Length;
  }
  return prefix;
}

// Takes one line off the front of the paragraph: up to the last blank that fits, or else as much as fits.
std::u16string_view TakeWrappedLine(std::u16string_view& paragraph, UINTN width) {
  const std::u16string_view rest = paragraph;
  const UINTN fitting = std::max<UINTN>(TextFitLength(rest, width), 1);
  if (fitting >= rest.size()) {
    paragraph = {};
    return rest;
  }
  const size_t blank = rest.rfind(u' ', fitting);
  const bool breaksAtBlank = blank != rest.npos && blank > 0;
  paragraph.remove_prefix(breaksAtBlank ? blank + 1 : fitting);
  return rest.substr(0, breaksAtBlank ? blank : fitting);
}

}  // namespace

bool TextIsWideGlyph(CHAR16 character) { return character > u'~' && GetStringCells({&character, 1}) == 2; }

UINTN TextGlyphCells(CHAR16 character) {
  if (character == kNarrowGlyphSwitch || character == kWideGlyphSwitch) return 0;
  return TextIsWideGlyph(character) ? 2 : 1;
}

UINTN TextCells(std::u16string_view text) { return LongestPrefixWithin(text, ~UINTN{0}).Cells; }

UINTN TextFitLength(std::u16string_view text, UINTN width) { return LongestPrefixWithin(text, width).Length; }

std::u16string_view TextFit(std::u16string_view text, UINTN width) {
  return text.substr(0, TextFitLength(text, width));
}

std::u16string TextEllipsize(std::u16string_view text, UINTN width) {
  if (TextCells(text) <= width || width < kEllipsis.size()) return std::u16string(TextFit(text, width));
  return std::u16string(TextFit(text, width - kEllipsis.size())).append(kEllipsis);
}

std::vector<std::u16string_view> TextSplitLines(std::u16string_view text) {
  std::vector<std::u16string_view> lines;
  while (!text.empty()) {
    const size_t end = std::min(text.find_first_of(u"\r\n"), text.size());
    lines.push_back(text.substr(0, end));
    text.remove_prefix(end);
    const bool pair = text.starts_with(u"\r\n") || text.starts_with(u"\n\r");
    text.remove_prefix(std::min<size_t>(pair ? 2 : 1, text.size()));
  }
  return lines;
}

UINTN TextWidestLine(std::u16string_view text) {
  UINTN widest = 0;
  for (const std::u16string_view line : TextSplitLines(text)) widest = std::max(widest, TextCells(line));
  return widest;
}

std::vector<std::u16string> TextWrapToWidth(std::u16string_view text, UINTN width) {
  std::vector<std::u16string> lines;
  std::u16string_view color;
  for (std::u16string_view paragraph : TextSplitLines(text)) {
    do {
      const std::u16string_view line = TakeWrappedLine(paragraph, width);
      lines.emplace_back(line.empty() || ParseAnsiColorEscape(line) ? std::u16string_view() : color).append(line);
      if (const std::u16string_view last = TextParseAnsiColor(line); !last.empty()) color = last;
    } while (!paragraph.empty());
  }
  return lines;
}

std::vector<std::u16string> TextWrapForDrawing(std::u16string_view text, UINTN width) {
  std::vector<std::u16string> lines = TextWrapToWidth(text, width);
  for (size_t next = 1; next < lines.size(); ++next) {
    if (lines[next].empty()) lines.erase(lines.begin() + static_cast<ptrdiff_t>(next));
  }
  return lines;
}
