#include "platform/gfx/pixel_rows.h"

#include <algorithm>
#include <array>

#include "platform/gfx/geometry.h"

namespace gfx {
namespace {

// Two pixels in one ordinary register. Vector registers blend twice as fast on a real processor, where nobody sees it,
// but four times as slowly under emulation, where one does.
using Pair [[gnu::aligned(4), gnu::may_alias]] = uint64_t;

constexpr uint64_t kAlphas = 0xFF000000FF000000;

Pair& PairAt(Pixel* pixels) { return *reinterpret_cast<Pair*>(pixels); }
uint64_t PairAt(const Pixel* pixels) { return *reinterpret_cast<const Pair*>(pixels); }
uint64_t Paired(Pixel first, Pixel second) { return uint64_t{second} << 32 | first; }

constexpr int kQuad = 4;
bool AllClear(const Pixel* quad) { return (PairAt(quad) | PairAt(quad + 2)) == 0; }
bool AllOpaque(const Pixel* quad) { return (PairAt(quad) & PairAt(quad + 2) & kAlphas) == kAlphas; }

uint64_t ScaledPair(uint64_t pair, uint64_t factor) {
  constexpr uint64_t kEveryOther = 0x00FF00FF00FF00FF;
  return ((pair & kEveryOther) * factor >> 8 & kEveryOther) | ((pair >> 8 & kEveryOther) * factor & ~kEveryOther);
}

[[gnu::always_inline]] inline void BlendPair(Pixel* under, uint64_t source) {
  const auto first = static_cast<Pixel>(source);
  const auto second = static_cast<Pixel>(source >> 32);
  if (AlphaOf(first) == AlphaOf(second)) {
    PairAt(under) = source + ScaledPair(PairAt(under), 256 - AlphaOf(first));
  } else {
    PairAt(under) = Paired(Over(first, under[0]), Over(second, under[1]));
  }
}

// The four pixels of a shade share their alpha, which a pair takes in two products.
bool IsShade(const Pixel* quad) {
  const uint64_t first = PairAt(quad);
  return ((first ^ PairAt(quad + 2)) & kAlphas) == 0 && ((first ^ first >> 32) & kBlack) == 0;
}

void BlendShade(Pixel* under, const Pixel* source) {
  const uint32_t kept = 256 - AlphaOf(source[0]);
  PairAt(under) = PairAt(source) + ScaledPair(PairAt(under), kept);
  PairAt(under + 2) = PairAt(source + 2) + ScaledPair(PairAt(under + 2), kept);
}

void BlendQuad(Pixel* under, const Pixel* source) {
  for (int i = 0; i < kQuad; ++i) under[i] = Over(source[i], under[i]);
}

constexpr int kWeightBits = 12;
using FixedMatrix = std::array<int64_t, std::tuple_size_v<ColorMatrix>>;

Pixel Filtered(Pixel pixel, const FixedMatrix& weights) {
  const int alpha = AlphaOf(pixel);
  const auto plain = [alpha](int channel) { return alpha == 0 ? 0 : (channel * 255 + alpha / 2) / alpha; };
  const int red = plain(RedOf(pixel));
  const int green = plain(GreenOf(pixel));
  const int blue = plain(BlueOf(pixel));
  const auto channel = [&](size_t matrixRow) {
    const int64_t* w = &weights[matrixRow * 5];
    const int64_t sum = w[0] * red + w[1] * green + w[2] * blue + w[3] * alpha + w[4] + (1 << (kWeightBits - 1));
    return static_cast<uint32_t>(std::clamp<int64_t>(sum >> kWeightBits, 0, 255));
  };
  return Premultiply(Argb(channel(3), channel(0), channel(1), channel(2)));
}

}  // namespace

// The string instruction fills a pair at a time: under emulation several times quicker than a loop of stores, and a
// processor runs it as fast.
void SetRow(Pixel* row, int count, Pixel value) {
  if (count <= 0) return;
  auto pairs = static_cast<size_t>(count / 2);
  Pixel* pair = row;
  asm volatile("rep stosq" : "+D"(pair), "+c"(pairs) : "a"(Paired(value, value)) : "memory");
  if (count % 2 != 0) row[count - 1] = value;
}

void CopyRow(Pixel* row, int count, const Pixel* source) { std::copy_n(source, count, row); }

// A highlight lies over a plain backdrop, whose pixels repeat: a pair is blended only when it differs from the last.
void BlendColor(Pixel* row, int count, Pixel color) {
  if (AlphaOf(color) == kOpaque) return SetRow(row, count, color);
  if (color == kTransparent) return;
  const uint64_t source = Paired(color, color);
  const uint32_t kept = 256 - AlphaOf(color);
  uint64_t under = 0;
  uint64_t blended = source;
  for (int i = 1; i < count; i += 2) {
    Pair& pair = PairAt(row + i - 1);
    if (pair != under) blended = source + ScaledPair(under = pair, kept);
    pair = blended;
  }
  if (count % 2 != 0) row[count - 1] = Over(color, row[count - 1]);
}

namespace {

// Glyph after glyph of a text lays one colour, so what each coverage lays of it is worked out once.
const std::array<Pixel, 256>& ShadesOf(Pixel color) {
  static Pixel shaded = kTransparent;
  static std::array<Pixel, 256> shades{};
  if (color != shaded) {
    shaded = color;
    for (uint32_t cover = 0; cover < shades.size(); ++cover) shades[cover] = Scaled(color, cover + 1);
  }
  return shades;
}

}  // namespace

// Glyphs are mostly drawn onto clear pixels, four of which take their shades as they are: only the pixels of a glyph
// that another one overlaps are mixed.
void BlendColor(Pixel* row, int count, Pixel color, const uint8_t* coverage) {
  const std::array<Pixel, 256>& shades = ShadesOf(color);
  for (int i = 0; i < count;) {
    if (i + kQuad <= count && AllClear(row + i)) {
      // Nothing to mix with: a clear coverage lays a clear pixel.
      for (const int end = i + kQuad; i < end; ++i) row[i] = shades[coverage[i]];
      continue;
    }
    for (const int end = std::min(i + kQuad, count); i < end; ++i) {
      if (coverage[i] != 0) row[i] = Over(shades[coverage[i]], row[i]);
    }
  }
}

// Pictures and backdrops hold long runs of clear and of opaque pixels: the first cost a test of four at a time, the
// second a copy. A shade laid over a backdrop is a run of its own, blended a pair at a time. Text mixes every kind, and
// is blended pixel by pixel.
void BlendRow(Pixel* row, int count, const Pixel* source) {
  int i = 0;
  while (i + kQuad <= count) {
    if (AllClear(source + i)) {
      i += kQuad;
    } else if (AllOpaque(source + i)) {
      const int start = i;
      do i += kQuad;
      while (i + kQuad <= count && AllOpaque(source + i));
      CopyRow(row + start, i - start, source + start);
    } else if (IsShade(source + i)) {
      do {
        BlendShade(row + i, source + i);
        i += kQuad;
      } while (i + kQuad <= count && IsShade(source + i));
    } else {
      BlendQuad(row + i, source + i);
      i += kQuad;
    }
  }
  for (; i < count; ++i) row[i] = Over(source[i], row[i]);
}

void BlendRow(Pixel* row, int count, const Pixel* source, uint8_t alpha) {
  if (alpha == kOpaque) return BlendRow(row, count, source);
  const uint32_t factor = alpha + 1;
  for (int i = 0; i + 1 < count; i += 2) {
    if (const uint64_t pair = PairAt(source + i)) BlendPair(row + i, ScaledPair(pair, factor));
  }
  if (count % 2 != 0) row[count - 1] = Over(Scaled(source[count - 1], factor), row[count - 1]);
}

void FadeRow(Pixel* row, int count, const uint8_t* coverage) {
  for (int i = 0; i < count; ++i) row[i] = Scaled(row[i], coverage[i] + 1);
}

void FilterRow(Pixel* row, int count, const ColorMatrix& matrix) {
  FixedMatrix weights;
  std::ranges::transform(matrix, weights.begin(), [](float weight) { return Round(weight * (1 << kWeightBits)); });
  // Most pixels repeat the one before.
  Pixel last = kTransparent;
  Pixel result = Filtered(last, weights);
  for (int i = 0; i < count; ++i) {
    if (row[i] != last) result = Filtered(last = row[i], weights);
    row[i] = result;
  }
}

}  // namespace gfx
