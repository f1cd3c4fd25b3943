#pragma once

#include <string_view>

#include "platform/gfx/typeface.h"

// These take text without colour escapes, and count in UTF-16 code units and whole pixels.

// These characters show as a space.
constexpr bool IsBlank(char32_t character) { return character == u'\t' || character == u'\r' || character == u'\n'; }

int TextMeasureWidth(std::u16string_view text, const gfx::Font& font);

// The glyph that a character shows as, of a font that has a face.
const gfx::Glyph& TextGlyphOf(char32_t character, const gfx::Font& font);
// The width of a character alone, as TextMeasureWidth gives it, from that glyph.
int TextGlyphWidth(const gfx::Glyph& glyph);

// The length of the first line when a line may end anywhere. The character that reaches the width is part of it.
size_t TextFitChars(std::u16string_view text, const gfx::Font& font, float width);

// The length of the first line when lines end between words, with the white space or line feed that ends it. A word
// wider than the line is cut; a text that is not empty always gives at least one character.
size_t TextBreakLine(std::u16string_view text, const gfx::Font& font, float width);
