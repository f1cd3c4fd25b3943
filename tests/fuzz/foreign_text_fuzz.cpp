// Other drivers, boot options and drives bring texts. Whatever escapes and markup they hold, both screens lay them out.
#include <cstring>

#include "base/format.h"
#include "engine/text/screen/color_escapes.h"
#include "engine/text/screen/text_layout.h"
#include "gui/toolkit/text/fonts.h"
#include "gui/toolkit/text/text_layout.h"
#include "gui/toolkit/widgets/option_markup.h"
#include "tests/fuzz/fuzz_target.h"
#include "tests/support/machine.h"

namespace {

// Most results are dropped, as finishing is the test. The fit length alone is checked: it may not
// point past the end of the text.
void LayOutInCells(const std::u16string& text, UINTN width) {
  TextStripAnsiEscapes(text);
  TextEllipsize(text, width);
  TextWrapForDrawing(text, width);
  TextWidestLine(text);
  if (TextFitLength(text, width) > text.size()) std::abort();
}

void LayOutInPixels(const std::u16string& text, float width) {
  // Smaller than many of the layouts, whose width can reach 255, so drawing also runs past the
  // edges.
  gfx::Bitmap target;
  if (!target.Allocate(32, 32)) std::abort();
  gfx::Canvas canvas(target);
  for (const TEXT_LAYOUT_MODE mode : {TEXT_LAYOUT_SINGLE_WORD, TEXT_LAYOUT_WRAP_WORDS, TEXT_LAYOUT_WRAP_CHARS}) {
    CTextLayout layout;
    layout.SetText(text);
    layout.SetStyle(UiFont(13), mode, 16);
    layout.Arrange({0, 0, width, layout.GetTextHeight(width)});
    layout.Draw(canvas, {});
    for (size_t line = 0; line < layout.Lines().size(); ++line) {
      // The bound is the length of PlainText, not of the text that was set.
      if (layout.HitTestLine(line, 20) > layout.PlainText().size()) std::abort();
    }
  }
}

}  // namespace

Seeds MakeSeeds() {
  Seeds seeds;
  // The leading character is the width: \x14 lays the text out in 20 cells or pixels, \x40 in 64.
  for (const std::u16string_view text :
       {u"\x14Two words\r\n\n\x1b[1;31;40mred and long\x1b[;;m \\x1b[0;37;40m",
        u"\x08\uFFF1\u4E2D\u6587\uFFF0 \U0001F600\t", u"\x40[:C,03,FF00FF00,FF000000]Yes", u"\x40[:Y,04,R,---]Busy",
        u"\x20%s: %-4d %08lx %a %c %r %%"}) {
    seeds.emplace_back(ElementBytes(text).begin(), ElementBytes(text).end());
  }
  return seeds;
}

// The first character is the width.
extern "C" int LLVMFuzzerTestOneInput(const UINT8* data, size_t size) {
  static Machine machine;
  // An odd last byte is dropped. Inputs of 0 or 1 byte give an empty text and leave before data[0]
  // is read.
  std::u16string text(size / sizeof(CHAR16), 0);
  if (text.empty()) return 0;
  std::memcpy(text.data(), data, text.size() * sizeof(CHAR16));
  text.erase(0, 1);
  LayOutInCells(text, data[0]);
  LayOutInPixels(text, data[0]);
  ParseColorPrefix(text);
  ParseStatusMarker(std::vector(3, text));
  // The text is the format itself here, so its specifiers can disagree with the three arguments in
  // number and type.
  FormatWideString(text, u"text", 7, "ASCII");
  return 0;
}
