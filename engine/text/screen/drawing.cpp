#include "engine/text/screen/drawing.h"

#include <algorithm>
#include <string>

#include "engine/text/screen/color_escapes.h"
#include "engine/text/screen/screen.h"
#include "engine/text/screen/text_layout.h"

namespace {

constexpr UINTN kShadowColumns = 2;
constexpr UINTN kShadowRows = 1;

void PaintCell(UINTN cell, UINT8 attribute) {
  if (attribute != kKeepAttribute && cell < kScreenCells) gScreenActive->Attribute[cell] = attribute;
}

void DrawRule(UINTN column, UINTN row, UINTN width, CHAR16 left, CHAR16 right) {
  std::u16string rule(std::clamp<UINTN>(width, 2, gScreenColumns), kBoxHorizontal);
  rule.front() = left;
  rule.back() = right;
  ScreenDrawString(column, row, rule, kKeepAttribute);
}

}  // namespace

void ScreenDrawString(UINTN column, UINTN row, std::u16string_view text, UINT8 attribute) {
  if (row >= gScreenRows || column >= kScreenCells) return;
  UINT8 current = attribute;
  UINTN cell = row * gScreenColumns + column;
  while (!text.empty() && cell < kScreenCells) {
    if (const auto escape = ParseAnsiColorEscape(text)) {
      current = escape->ApplyTo(attribute);
      text.remove_prefix(escape->Length);
      continue;
    }
    const UINTN cells = TextGlyphCells(text.front());
    if (cells > 0) gScreenActive->Character[cell] = text.front();
    for (const UINTN end = cell + cells; cell < end; ++cell) {
      PaintCell(cell, current != kKeepAttribute ? current : attribute);
    }
    text.remove_prefix(1);
  }
}

void ScreenDrawAligned(UINTN left, UINTN right, UINTN row, TEXT_ALIGN alignment, std::u16string_view text,
                       UINT8 attribute) {
  const UINTN room = right > left ? right - left : 0;
  const UINTN spare = room - std::min(TextCells(text), room);
  switch (alignment) {
    case TEXT_ALIGN_CENTER: return ScreenDrawString(left + spare / 2, row, TextFit(text, room), attribute);
    case TEXT_ALIGN_RIGHT: return ScreenDrawString(left + spare, row, text, attribute);
    default: return ScreenDrawString(left, row, text, attribute);
  }
}

void ScreenDrawWrapped(UINTN column, UINTN row, UINTN width, UINTN maxLines, std::u16string_view text,
                       UINT8 attribute) {
  const auto lines = TextWrapForDrawing(text, width);
  for (UINTN line = 0; line < std::min<UINTN>(lines.size(), maxLines); ++line) {
    ScreenDrawString(column, row + line, lines[line], attribute);
  }
}

void ScreenFillRect(UINTN column, UINTN row, UINTN width, UINTN height, UINT8 attribute) {
  if (column >= gScreenColumns || row >= gScreenRows) return;
  width = std::min(width, gScreenColumns - 1 - column);
  height = std::min(height, gScreenRows - 1 - row);
  for (UINTN line = row; line < row + height; ++line) {
    const UINTN first = line * gScreenColumns + column;
    // A wide glyph just left of the rectangle would reach into it.
    if (column > 0 && ScreenShowsWideGlyph(first - 1)) gScreenActive->Character[first - 1] = u' ';
    std::fill_n(&gScreenActive->Character[first], width, u' ');
    std::fill_n(&gScreenActive->Attribute[first], width, attribute);
  }
}

void ScreenDrawBox(UINTN column, UINTN row, UINTN width, UINTN height) {
  if (height == 0) return;
  const UINTN bottom = row + height - 1;
  DrawRule(column, row, width, u'┌', u'┐');
  for (UINTN line = row + 1; line < std::min(bottom, gScreenRows); ++line) {
    ScreenDrawString(column, line, {&kBoxVertical, 1}, kKeepAttribute);
    ScreenDrawString(column + width - 1, line, {&kBoxVertical, 1}, kKeepAttribute);
  }
  DrawRule(column, bottom, width, u'└', u'┘');
}

void ScreenDrawSeparator(UINTN column, UINTN row, UINTN width) {
  DrawRule(column, row, width, kBoxTeeRight, kBoxTeeLeft);
}

void ScreenDrawWindow(UINTN column, UINTN row, UINTN width, UINTN height, UINT8 attribute, bool border, bool shadow) {
  if (shadow) ScreenFillRect(column + kShadowColumns, row + kShadowRows, width, height, kInkBlack | kPaperBlack);
  ScreenFillRect(column, row, width, height, attribute);
  if (border && width != 0) ScreenDrawBox(column, row, width, height);
}
