#include "platform/gfx/pixel_rows.h"

#include <algorithm>

#include "platform/gfx/geometry.h"

namespace gfx {
namespace {

// Four pixels in one register. Only masks, shifts, sums and 16-bit products are used on them: an emulator turns
// those into its own vector instructions, but calls a helper for each shuffle or pack.
using Quad [[gnu::vector_size(16), gnu::aligned(4), gnu::may_alias]] = uint32_t;
using Lanes [[gnu::vector_size(16)]] = uint16_t;
using Pair [[gnu::aligned(4), gnu::may_alias]] = uint64_t;

constexpr int kQuad = 4;
constexpr uint64_t kPairAlphas = 0xFF000000FF000000;

Quad& QuadAt(Pixel* pixels) { return *reinterpret_cast<Quad*>(pixels); }
Quad QuadAt(const Pixel* pixels) { return *reinterpret_cast<const Quad*>(pixels); }
uint64_t PairAt(const Pixel* pixels) { return *reinterpret_cast<const Pair*>(pixels); }
Quad Repeated(uint32_t value) { return Quad{value, value, value, value}; }

bool AllTransparent(const Pixel* quad) { return (PairAt(quad) | PairAt(quad + 2)) == 0; }
bool AllOpaque(const Pixel* quad) { return (PairAt(quad) & PairAt(quad + 2) & kPairAlphas) == kPairAlphas; }

Quad ScaledQuad(Quad pixels, Quad factors) {
  const auto factor = reinterpret_cast<Lanes>(factors | factors << 16);
  const auto channels = reinterpret_cast<Lanes>(pixels);
  return reinterpret_cast<Quad>(((channels & 0xFF) * factor) >> 8 | (((channels >> 8) * factor) & 0xFF00));
}

Quad QuadOver(Quad source, Quad under) { return source + ScaledQuad(under, 256 - (source >> 24)); }
Pixel Over(Pixel source, Pixel under) { return source + Scaled(under, 256 - AlphaOf(source)); }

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

void SetRow(Pixel* row, int count, Pixel value) {
  const Quad values = Repeated(value);
  int i = 0;
  for (; i + kQuad <= count; i += kQuad) QuadAt(row + i) = values;
  for (; i < count; ++i) row[i] = value;
}

void CopyRow(Pixel* row, int count, const Pixel* source) { std::copy_n(source, count, row); }

void BlendColor(Pixel* row, int count, Pixel color) {
  if (AlphaOf(color) == 255) return SetRow(row, count, color);
  if (color == kTransparent) return;
  const Quad colors = Repeated(color);
  int i = 0;
  for (; i + kQuad <= count; i += kQuad) QuadAt(row + i) = QuadOver(colors, QuadAt(row + i));
  for (; i < count; ++i) row[i] = Over(color, row[i]);
}

void BlendColor(Pixel* row, int count, Pixel color, const uint8_t* coverage) {
  for (int i = 0; i < count; ++i) {
    if (coverage[i] != 0) row[i] = Over(Scaled(color, coverage[i] + 1), row[i]);
  }
}

void BlendRow(Pixel* row, int count, const Pixel* source) {
  int i = 0;
  for (; i + kQuad <= count; i += kQuad) {
    if (AllTransparent(source + i)) continue;
    QuadAt(row + i) = AllOpaque(source + i) ? QuadAt(source + i) : QuadOver(QuadAt(source + i), QuadAt(row + i));
  }
  for (; i < count; ++i) row[i] = Over(source[i], row[i]);
}

void BlendRow(Pixel* row, int count, const Pixel* source, uint8_t alpha) {
  if (alpha == 255) return BlendRow(row, count, source);
  const uint32_t factor = alpha + 1;
  const Quad factors = Repeated(factor);
  int i = 0;
  for (; i + kQuad <= count; i += kQuad) {
    if (AllTransparent(source + i)) continue;
    QuadAt(row + i) = QuadOver(ScaledQuad(QuadAt(source + i), factors), QuadAt(row + i));
  }
  for (; i < count; ++i) row[i] = Over(Scaled(source[i], factor), row[i]);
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
