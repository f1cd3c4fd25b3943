#include "gui/toolkit/text/text_measure.h"

#include "platform/gfx/utf16.h"

namespace {

constexpr int kFractionBits = 16;

bool IsWhiteSpace(char32_t character) { return character >= 1 && character <= u' '; }

// How far a glyph moves the pen, in 1/65536 pixel, after one whose hinting moved its right edge by `rightDelta`.
int64_t StepOf(const gfx::Glyph& glyph, int8_t rightDelta) {
  const int64_t kerning = (glyph.LeftDelta - rightDelta + 32) >> 6;
  return glyph.Advance + (kerning << kFractionBits);
}

// Walks a text by characters and sums their advances.
class Ruler {
 public:
  Ruler(std::u16string_view text, const gfx::Font& font) : mRest(text), mLength(text.size()), mFont(font) {}

  bool AtEnd() const { return mRest.empty(); }
  size_t Position() const { return mLength - mRest.size(); }
  // In 1/65536 pixel.
  int64_t Width() const { return mWidth; }

  char32_t Advance() {
    const char32_t character = gfx::TakeCharacter(mRest);
    if (!mFont.Face) return character;
    const gfx::Glyph& glyph = TextGlyphOf(character, mFont);
    mWidth += StepOf(glyph, mRightDelta);
    mRightDelta = glyph.RightDelta;
    return character;
  }

 private:
  std::u16string_view mRest;
  size_t mLength;
  gfx::Font mFont;
  int64_t mWidth = 0;
  int8_t mRightDelta = 0;
};

int64_t Limit(float width) { return static_cast<int64_t>(width * (1 << kFractionBits)); }

}  // namespace

const gfx::Glyph& TextGlyphOf(char32_t character, const gfx::Font& font) {
  return font.Face->GlyphOf(IsBlank(character) ? u' ' : character, font.Size);
}

int TextGlyphWidth(const gfx::Glyph& glyph) { return static_cast<int>(StepOf(glyph, 0) >> kFractionBits); }

int TextMeasureWidth(std::u16string_view text, const gfx::Font& font) {
  Ruler ruler(text, font);
  while (!ruler.AtEnd()) ruler.Advance();
  return static_cast<int>(ruler.Width() >> kFractionBits);
}

size_t TextFitChars(std::u16string_view text, const gfx::Font& font, float width) {
  const int64_t limit = Limit(width);
  Ruler ruler(text, font);
  while (!ruler.AtEnd()) {
    ruler.Advance();
    if (ruler.Width() >= limit) break;
  }
  return ruler.Position();
}

size_t TextBreakLine(std::u16string_view text, const gfx::Font& font, float width) {
  if (const size_t lineFeed = text.find(u'\n'); lineFeed != text.npos) text = text.substr(0, lineFeed + 1);
  const int64_t limit = Limit(width);
  size_t wordStart = 0;
  for (Ruler ruler(text, font); !ruler.AtEnd();) {
    const size_t start = ruler.Position();
    const bool white = IsWhiteSpace(ruler.Advance());
    if (white) wordStart = ruler.Position();
    if (ruler.Width() <= limit) continue;
    if (white) return std::find_if_not(text.begin() + start, text.end(), IsWhiteSpace) - text.begin();
    if (wordStart != 0) return wordStart;
    return start != 0 ? start : ruler.Position();
  }
  return text.size();
}
