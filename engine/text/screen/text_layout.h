// Text measured in screen cells, where a wide glyph takes two.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/uefi/types.h"

bool TextIsWideGlyph(CHAR16 character);

// 1 or 2, and 0 for the two characters that switch between narrow and wide glyphs.
UINTN TextGlyphCells(CHAR16 character);

// The cells that the text takes when drawn; colour escapes take none.
UINTN TextCells(std::u16string_view text);

// How many leading characters fit into so many cells.
UINTN TextFitLength(std::u16string_view text, UINTN width);
std::u16string_view TextFit(std::u16string_view text, UINTN width);

// The text when it fits, else its beginning and "..." within the width.
std::u16string TextEllipsize(std::u16string_view text, UINTN width);

// The lines between CR LF, LF CR, CR or LF. A break at the very end starts no further line.
std::vector<std::u16string_view> TextSplitLines(std::u16string_view text);
UINTN TextWidestLine(std::u16string_view text);

// The text's lines after word wrapping. A colour in force at the end of a line is repeated at the start of the next.
std::vector<std::u16string> TextWrapToWidth(std::u16string_view text, UINTN width);

// The wrapped lines as they are drawn: a double line break counts as one.
std::vector<std::u16string> TextWrapForDrawing(std::u16string_view text, UINTN width);
