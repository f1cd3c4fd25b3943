#pragma once

#include <memory>

#include "platform/gfx/mask.h"
#include "platform/gfx/stream.h"

namespace gfx {

// Distances from the baseline in pixels, downward: Top and Ascent are negative.
struct FontMetrics {
  float Top = 0;
  float Ascent = 0;
  float Descent = 0;
  float Bottom = 0;
};

// Glyph::Advance counts in these.
inline constexpr int32_t kAdvanceUnitsPerPixel = 1 << 16;

struct Glyph {
  int32_t Advance = 0;
  // How far hinting moved the left and the right edge, in 1/64 pixel.
  int8_t LeftDelta = 0;
  int8_t RightDelta = 0;
  Mask Shape;  // around the pen, which stands at (0, 0) on the baseline
};

// A TrueType font and the cache of its glyphs.
class Typeface {
 public:
  virtual ~Typeface() = default;

  virtual FontMetrics Metrics(int size) const = 0;
  // Valid until the next call. A character that the font lacks gives its "missing" glyph.
  virtual const Glyph& GlyphOf(char32_t character, int size) = 0;
  virtual void PurgeGlyphCache() = 0;
};

// Null when the stream holds no TrueType font.
std::unique_ptr<Typeface> TypefaceCreateFromStream(std::unique_ptr<Stream> stream);

// A borrowed typeface at a size in pixels. Without a typeface, text has no width and draws nothing.
struct Font {
  static constexpr int kDefaultSize = 12;

  Typeface* Face = nullptr;
  int Size = kDefaultSize;

  FontMetrics Metrics() const { return Face ? Face->Metrics(Size) : FontMetrics{}; }
};

}  // namespace gfx
