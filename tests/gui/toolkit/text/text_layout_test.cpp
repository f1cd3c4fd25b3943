#include "gui/toolkit/text/text_layout.h"

#include <gmock/gmock.h>

#include "gui/toolkit/text/text_measure.h"

namespace {

using testing::ElementsAre;
using Texts = std::vector<std::u16string>;

// Every character is 10 pixels wide, and shows as one dot just above and to the right of the pen.
class DotFace final : public gfx::Typeface {
 public:
  // Full coverage lets the ink reach the bitmap unblended, so tests can compare exact colors.
  DotFace() { *mDot.Shape.At(1, -1) = 255; }

  gfx::FontMetrics Metrics(int) const override { return {-16, -14, 4, 4}; }
  const gfx::Glyph& GlyphOf(char32_t, int) override { return mDot; }
  void PurgeGlyphCache() override {}

 private:
  // The advance is in 16.16 fixed point, so 10 << 16 is 10 pixels. The mask covers the single
  // pixel at (1, -1).
  gfx::Glyph mDot{10 << 16, 0, 0, gfx::Mask({1, -1, 2, 0})};
};

class TextLayout : public testing::Test {
 protected:
  static constexpr int kLineHeight = 20;

  TextLayout() { EXPECT_TRUE(mBitmap.Allocate(100, 100)); }

  // The default height is large enough that only the width, the mode and the limit on lines decide
  // the result.
  Texts Lay(std::u16string_view text, float width, TEXT_LAYOUT_MODE mode = TEXT_LAYOUT_WRAP_WORDS,
            float height = 9999) {
    mLayout.SetText(text);
    mLayout.SetStyle(mFont, mode, kLineHeight);
    mLayout.Arrange({0, 0, width, height});
    Texts lines;
    for (const auto& line : mLayout.Lines())
      lines.push_back(mLayout.PlainText().substr(line.Start, line.End - line.Start));
    return lines;
  }

  gfx::Pixel DotAt(int line, int column) const { return mBitmap.Row(line * kLineHeight + 15)[column * 10 + 1]; }

  // Order matters here: the font points to the face and the canvas refers to the bitmap, so each
  // is declared after what it uses.
  DotFace mFace;
  gfx::Font mFont{&mFace};
  CTextLayout mLayout;
  gfx::Bitmap mBitmap;
  gfx::Canvas mCanvas{mBitmap};
};

TEST_F(TextLayout, BreaksBetweenWordsWhereItCan) {
  // "one two" is 70 wide, so it fits at 70 and breaks at 69. A break swallows one space, and
  // further spaces stay on the line even beyond its width: "ab" keeps three of its four. A word
  // wider than the line is cut between characters, with at least one on each line. Empty text has
  // one empty line, but zero width gives none.
  const std::tuple<std::u16string, float, Texts> cases[] = {
      {u"one two three", 70, {u"one two", u"three"}},
      {u"one two three", 69, {u"one", u"two", u"three"}},
      {u"ab    cd", 30, {u"ab   ", u"cd"}},
      {u"unbroken", 35, {u"unb", u"rok", u"en"}},
      {u"ab", 5, {u"a", u"b"}},
      {u"a\n\nb\n", 99, {u"a", u"", u"b", u""}},
      {u"ab \n cd", 20, {u"ab ", u"", u"cd"}},
      {u"启动设置", 25, {u"启动", u"设置"}},
      {u"\U0001F600\U0001F600", 5, {u"\U0001F600", u"\U0001F600"}},
      {u"", 99, {u""}},
      {u"text", 0, {}},
  };
  for (const auto& [text, width, lines] : cases) EXPECT_EQ(Lay(text, width), lines);
}

TEST_F(TextLayout, TheOtherModesCutAnywhereOrKeepToOneLine) {
  // Cutting by characters keeps the one that crosses the edge: "one t" is 50 wide in a width of
  // 45.
  EXPECT_THAT(Lay(u"one two", 45, TEXT_LAYOUT_WRAP_CHARS), ElementsAre(u"one t", u"wo"));
  EXPECT_THAT(Lay(u"one two", 45, TEXT_LAYOUT_SINGLE_CHARS), ElementsAre(u"one t"));
  EXPECT_THAT(Lay(u"one two", 45, TEXT_LAYOUT_SINGLE_WORD), ElementsAre(u"one"));
  // The height is that of the wrapped text, two lines of 20, although this mode laid out just one.
  EXPECT_EQ(mLayout.GetTextHeight(45), 2 * kLineHeight);
}

// A view counts its lines to take their height, and then lays them out: what it counted serves only the same text,
// at the same width, broken the same way.
TEST_F(TextLayout, LaysOutWhatItCountedOnlyForTheSameTextWidthAndBreaks) {
  const auto countThenLay = [this](std::u16string_view counted, float width, TEXT_LAYOUT_MODE mode,
                                   std::u16string_view laid, float layWidth) {
    mLayout.SetText(counted);
    mLayout.SetStyle(mFont, mode, kLineHeight);
    mLayout.CountLines(width);
    // The text is set again only if it differs, so that the first case can reach Arrange with its
    // count still valid.
    if (laid != counted) mLayout.SetText(laid);
    mLayout.Arrange({0, 0, layWidth, 9999});
    Texts lines;
    for (const auto& line : mLayout.Lines())
      lines.push_back(mLayout.PlainText().substr(line.Start, line.End - line.Start));
    return lines;
  };
  EXPECT_THAT(countThenLay(u"one two three", 70, TEXT_LAYOUT_WRAP_WORDS, u"one two three", 70),
              ElementsAre(u"one two", u"three"));
  EXPECT_THAT(countThenLay(u"one two three", 70, TEXT_LAYOUT_WRAP_WORDS, u"one two three", 69),
              ElementsAre(u"one", u"two", u"three"));
  // The breaks counted for "aaa bbb" would give two lines, cut in the wrong places for the new
  // text.
  EXPECT_THAT(countThenLay(u"aaa bbb", 35, TEXT_LAYOUT_WRAP_WORDS, u"ab cd ef", 35), ElementsAre(u"ab", u"cd", u"ef"));
  // Counted between words, laid out anywhere.
  EXPECT_THAT(countThenLay(u"one two", 45, TEXT_LAYOUT_SINGLE_CHARS, u"one two", 45), ElementsAre(u"one t"));
}

// Rather than in part of a character: "VELK SSD 86(" was a name cut at the field's edge.
TEST_F(TextLayout, ASingleLineThatIsCutEndsInAnEllipsis) {
  mLayout.SetEllipsis(true);
  // The ellipsis takes 10 pixels itself: at 45 it leaves 35, room for three whole characters. At
  // 15 it leaves 5, so no text remains but the line still counts as cut. Wrapping modes get no
  // ellipsis.
  const std::tuple<std::u16string, TEXT_LAYOUT_MODE, float, Texts, bool> cases[] = {
      {u"one two", TEXT_LAYOUT_SINGLE_CHARS, 45, {u"one"}, true},
      {u"one two", TEXT_LAYOUT_SINGLE_CHARS, 70, {u"one two"}, false},
      {u"onetwo", TEXT_LAYOUT_SINGLE_WORD, 45, {u"one"}, true},
      {u"one two", TEXT_LAYOUT_WRAP_CHARS, 45, {u"one t", u"wo"}, false},
      {u"ab", TEXT_LAYOUT_SINGLE_CHARS, 15, {u""}, true},
  };
  for (const auto& [text, mode, width, lines, cut] : cases) {
    EXPECT_EQ(Lay(text, width, mode), lines) << width;
    EXPECT_EQ(mLayout.Lines()[0].Ellipsis, cut) << width;
  }
  Lay(u"one two", 45, TEXT_LAYOUT_SINGLE_CHARS);
  mLayout.Draw(mCanvas, {.Ink = 0xFF123456});
  // Column 2 is the "e", column 3 the ellipsis, and column 4 stays empty.
  EXPECT_THAT((std::vector{DotAt(0, 2), DotAt(0, 3), DotAt(0, 4)}), ElementsAre(0xFF123456, 0xFF123456, 0));
}

TEST_F(TextLayout, StopsAtTheBottomAndAtFiftyLines) {
  const std::u16string many(60, u'x');
  // Two lines end at 40, so a third still starts within 41 and is kept. The limit of fifty binds
  // Arrange, not CountLines.
  EXPECT_EQ(Lay(many, 10, TEXT_LAYOUT_WRAP_WORDS, 41).size(), 3);
  EXPECT_EQ(Lay(many, 10).size(), 50);
  EXPECT_EQ(mLayout.CountLines(10), 60);
}

TEST_F(TextLayout, HalfASurrogatePairAtTheEndIsOneCharacter) {
  // A vector has no terminator, so looking for the missing low half would read past its end.
  const std::vector<char16_t> text = {u'a', 0xD83D};
  EXPECT_EQ(TextMeasureWidth({text.data(), text.size()}, mFont), 20);
}

TEST_F(TextLayout, EscapesColorWhatFollowsAcrossLines) {
  // An escape may begin with the real control character or with its spelling as a backslash and
  // "x1b". The 31 colors "b" and carries over the newline to "c"; the form without semicolons
  // before "d" is removed from the text but leaves the color alone.
  Lay(u"a\x1b[0;31;0mb\nc\x1b[45md\\x1b[;37;me\x1b[;45;m\x1b[;99;mf", 99);
  mLayout.Draw(mCanvas, {.Ink = 0xFF123456});
  EXPECT_EQ(mLayout.PlainText(), u"ab\ncdef");
  EXPECT_THAT((std::vector{DotAt(0, 0), DotAt(0, 1), DotAt(0, 2), DotAt(1, 0), DotAt(1, 1), DotAt(1, 2), DotAt(1, 3)}),
              ElementsAre(0xFF123456, 0xFFFF0037, 0, 0xFFFF0037, 0xFFFF0037, 0xFF9E9E9E, 0xFF000000));
}

TEST_F(TextLayout, TheCaretBehindABreakStandsOnTheNextLine) {
  Lay(u"one two\n", 50);
  const std::tuple<size_t, int, int> cases[] = {{0, 0, 0}, {3, 0, 3}, {4, 1, 0}, {7, 1, 3}, {8, 2, 0}};
  for (const auto& [index, line, column] : cases) {
    mBitmap.Erase();
    mLayout.DrawCaret(mCanvas, index, {});
    EXPECT_EQ(mBitmap.PaintedArea(), gfx::IntRect::FromSize(column * 10, line * kLineHeight, 1, 16)) << index;
  }
}

TEST_F(TextLayout, FindsTheCharacterAtAPosition) {
  Lay(u"one\nfour", 99);
  for (const auto& [x, index] : {std::pair{-5, 4}, {14, 5}, {15, 6}, {999, 8}})
    EXPECT_EQ(mLayout.HitTestLine(1, x), index);
  // The line passed is the one searched. At a midpoint Up takes the right boundary and Down the
  // left one: 15 gives column 2 going up, but column 1 going down.
  EXPECT_EQ(mLayout.FindIndexOnLine(CTextLayout::Move::Up, 0, 15), 2);
  EXPECT_EQ(mLayout.FindIndexOnLine(CTextLayout::Move::Down, 1, 15), 5);
  EXPECT_EQ(mLayout.FindIndexOnLine(CTextLayout::Move::Down, 1, 20), 6);
  EXPECT_EQ(mLayout.FindIndexOnLine(CTextLayout::Move::Down, 0, 99), 3);
}

}  // namespace
