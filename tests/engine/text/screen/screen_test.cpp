/*
 * Draws into the engine's screen buffer and checks what a flush sends to the console and what the
 * console then shows. The fixture opens a blank screen for each test; what is drawn reaches the
 * console at a flush, which leaves out most of what has not changed. Text wrapping and number
 * parsing are tested by their return values.
 */
#include "engine/text/screen/screen.h"

#include <gmock/gmock.h>

#include "engine/text/screen/color_escapes.h"
#include "engine/text/screen/drawing.h"
#include "engine/text/screen/graphics_screen.h"
#include "engine/text/screen/text_layout.h"
#include "engine/text/screen/text_numbers.h"
#include "tests/support/text_machine.h"

namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using Lines = std::vector<std::u16string>;

class Screen : public testing::Test, public TextMachine {
 protected:
  Screen() { OpenBlankScreen(); }

  // Flushes everything, and returns the strings that the console was sent.
  Lines Flush() {
    // Static because Spy takes their addresses as template arguments: the console's function
    // pointer has no room for state. Both are set anew at each flush.
    static Lines written;
    static decltype(Console().OutputString) output;
    written.clear();
    output = Console().OutputString;
    Console().OutputString = Spy<&written, &output>;
    // Has the flush look at the whole screen, not rewrite it: a second flush in a row sends
    // nothing.
    ScreenMarkAllDirty();
    ScreenFlush();
    Console().OutputString = output;
    return written;
  }

 private:
  template <auto written, auto output>
  static EFI_STATUS EFIAPI Spy(EFI_SIMPLE_TEXT_OUTPUT_PROTOCOL* console, const CHAR16* text) {
    written->emplace_back(text);
    return (*output)(console, text);
  }
};

TEST_F(Screen, AFlushSendsOnlyWhatChanged) {
  ScreenDrawString(40, 3, u"middle", kPlainAttribute);
  ScreenDrawString(4, 5, u"near", kPlainAttribute);
  // The four unchanged blanks before "near" are written along with it; the forty before "middle"
  // are skipped.
  EXPECT_THAT(Flush(), ElementsAre(u"middle", u"    near"));
  EXPECT_EQ(TextAt(39, 3, 8), u" middle ");
  EXPECT_THAT(Flush(), IsEmpty());
}

TEST_F(Screen, AChangeInALongRunIsWrittenFromItsStartOrAloneWithoutTheUnchangedTail) {
  ScreenDrawString(0, 3, std::u16string(60, u'x'), kPlainAttribute);
  Flush();
  const std::pair<UINTN, Lines> cases[] = {{5, {u"xxxxxy"}}, {30, {u"y"}}};
  for (const auto& [column, written] : cases) {
    ScreenDrawString(column, 3, u"y", kPlainAttribute);
    EXPECT_EQ(Flush(), written) << column;
  }
  // Eleven cells from a wide glyph's start to the row's end are worth skipping too.
  ScreenDrawString(89, 3, u"中", kPlainAttribute);
  EXPECT_THAT(Flush(), ElementsAre(u"中"));
}

TEST_F(Screen, ANarrowGlyphOverAWideOneAlsoRewritesItsRightHalf) {
  ScreenDrawString(40, 3, u"中", kPlainAttribute);
  EXPECT_THAT(Flush(), ElementsAre(u"中"));
  // The new glyph fills one of the two cells, so the other is sent as a blank.
  ScreenDrawString(40, 3, u"a", kPlainAttribute);
  EXPECT_THAT(Flush(), ElementsAre(u"a "));
}

TEST_F(Screen, NothingScrollsTheConsoleOrLeavesTheBuffer) {
  ScreenDrawString(0, 0, u"top", kPlainAttribute);
  ScreenDrawString(95, 30, std::u16string(300, u'x'), kPlainAttribute);
  ScreenDrawWindow(200, ~UINTN{0}, 500, 500, 0x1F, true, true);
  Flush();
  EXPECT_EQ(TextAt(0, 0, 3), u"top");
  // Columns 95 to 98 take the text, but the last cell of the last row stays blank, as writing it
  // would scroll the console.
  EXPECT_EQ(TextAt(95, 30, 5), u"xxxx ");

  ScreenFillRect(0, 0, 100, 31, 0x1F);
  Flush();
  EXPECT_EQ(AttributeAt(98, 29), 0x1F);
  EXPECT_EQ(AttributeAt(99, 29), kPlainAttribute);
  EXPECT_EQ(AttributeAt(98, 30), kPlainAttribute);
}

TEST_F(Screen, WhatIsDrawnAgainAfterAClearShowsAgain) {
  for (const auto clear : {ScreenClear, GopClearScreen, ScreenSetTextMode}) {
    ScreenDrawString(10, 10, u"box", 0x1F);
    Flush();
    // The engine must forget what the console showed, or the next flush would find the box
    // unchanged and leave it out.
    clear();
    ScreenDrawString(10, 10, u"box", 0x1F);
    EXPECT_THAT(Flush(), testing::Contains(u"box"));
  }
}

TEST_F(Screen, EscapesColourTheTextAndTakeNoCells) {
  // ANSI blue is 4 and UEFI blue is 1, and bold adds 8 to white's 7, which gives 0x1F. The last
  // escape names only a background, and its text turns grey, 7, rather than staying red.
  ScreenDrawString(0, 0, u"\x1b[1;37;44mA\x1b[0;31;40mB\x1b[42mC", kPlainAttribute);
  ScreenDrawString(0, 1, u"\x1b[1;37;44;99m", kPlainAttribute);
  Flush();
  EXPECT_EQ(TextAt(0, 0, 4), u"ABC ");
  EXPECT_THAT((std::array{AttributeAt(0, 0), AttributeAt(1, 0), AttributeAt(2, 0)}), ElementsAre(0x1F, 0x04, 0x27));
  EXPECT_EQ(TextAt(1, 1, 12), u"[1;37;44;99m");
  EXPECT_EQ(TextStripAnsiEscapes(u"a\x1b[1;31;40m\\x1b[;37;mb\x1b[0"), u"ab");
}

TEST_F(Screen, WrapsAtBlanksAndCutsLongWords) {
  EXPECT_THAT(TextWrapToWidth(u"one two six", 7), ElementsAre(u"one two", u"six"));
  EXPECT_THAT(TextWrapToWidth(u"abcdefgh\r\n\ni", 3), ElementsAre(u"abc", u"def", u"gh", u"", u"i"));
  EXPECT_THAT(TextWrapToWidth(u"中文字", 5), ElementsAre(u"中文", u"字"));
  // A glyph wider than the line still gets a line of its own, so wrapping moves on.
  EXPECT_THAT(TextWrapToWidth(u"中a", 1), ElementsAre(u"中", u"a"));
}

TEST_F(Screen, EveryLineOfALongColouredTextKeepsItsColour) {
  const std::u16string red = u"\x1b[1;31;40m";
  const Lines lines = TextWrapToWidth(red + std::u16string(1000, u'x'), 2);
  EXPECT_EQ(lines, Lines(500, red + u"xx"));
}

TEST_F(Screen, FallsBackToTheSmallModeWithItsRowsInPlace) {
  ScreenDrawString(2, 7, u"kept", kPlainAttribute);
  Console().Mode->MaxMode = 1;
  // Only mode 0 is left. The text has not been flushed yet, so it must survive in the buffer.
  ScreenSetTextMode();
  Flush();
  EXPECT_EQ(gSetupScreenInfo.Columns, 80u);
  EXPECT_EQ(gSetupScreenInfo.Rows, 24u);
  EXPECT_EQ(TextAt(2, 7, 4), u"kept");
}

TEST(TextNumbers, StopAtTheFirstOtherCharacter) {
  EXPECT_EQ(TextToNumber(u"12a", 10), 12u);
  EXPECT_EQ(TextToNumber(u"fF0g", 16), 0xFF0u);
  EXPECT_EQ(static_cast<INT64>(TextToNumber(u"-7-", TEXT_NUMBER_SIGNED)), -7);
  // Base 8 reads nothing, not even a digit that it has.
  EXPECT_EQ(TextToNumber(u"7", 8), 0u);
}

}  // namespace
