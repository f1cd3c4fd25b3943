// Whatever a font file holds, text can be measured and drawn with it, or it is refused.
#include "gui/toolkit/text/text_measure.h"
#include "platform/gfx/canvas.h"
#include "tests/fuzz/fuzz_target.h"
#include "tests/support/machine.h"

extern "C" const UINT8 gBuiltInFont[], gBuiltInFontEnd[];

Seeds MakeSeeds() { return {{gBuiltInFont, gBuiltInFontEnd}}; }

extern "C" int LLVMFuzzerTestOneInput(const UINT8* data, size_t size) {
  constexpr std::u16string_view kText = u"Agé8%\u4E2D";
  static Machine machine;
  const auto face = gfx::TypefaceCreateFromStream(std::make_unique<gfx::MemoryStream>(Bytes(data, size)));
  gfx::Bitmap target;
  if (!face || !target.Allocate(64, 32)) return 0;
  for (const int pixels : {13, 40}) {
    const gfx::Font font{face.get(), pixels};
    TextBreakLine(kText, font, static_cast<float>(TextMeasureWidth(kText, font)) / 2);
    gfx::Canvas(target).DrawText(kText, {0, -font.Metrics().Ascent}, font, {});
  }
  return 0;
}
