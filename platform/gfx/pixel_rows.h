// The kit's inner loops. Each works on a run of `count` pixels of one row.
#pragma once

#include "platform/gfx/color.h"

namespace gfx {

// `factor` runs from 0 to 256. The four channels lie in the four 16-bit lanes of one word, which takes one product
// rather than two.
constexpr Pixel Scaled(Pixel pixel, uint32_t factor) {
  constexpr uint64_t kLanes = 0x00FF00FF00FF00FF;
  const uint64_t lanes = (uint64_t{pixel} | uint64_t{pixel} << 24) & kLanes;
  const uint64_t scaled = lanes * factor >> 8 & kLanes;
  return static_cast<Pixel>(scaled | scaled >> 24);
}

// What a premultiplied pixel leaves when it is laid over another.
constexpr Pixel Over(Pixel source, Pixel under) { return source + Scaled(under, 256 - AlphaOf(source)); }

// `weight` runs from 0, all of `from`, to 256, all of `to`.
constexpr Pixel Mixed(Pixel from, Pixel to, uint32_t weight) {
  constexpr uint32_t kEveryOther = 0x00FF00FF;
  const uint32_t low = (from & kEveryOther) * (256 - weight) + (to & kEveryOther) * weight;
  const uint32_t high = (from >> 8 & kEveryOther) * (256 - weight) + (to >> 8 & kEveryOther) * weight;
  return (low >> 8 & kEveryOther) | (high & ~kEveryOther);
}

void SetRow(Pixel* row, int count, Pixel value);
void CopyRow(Pixel* row, int count, const Pixel* source);

// These lay something over the row.
void BlendColor(Pixel* row, int count, Pixel color);
void BlendColor(Pixel* row, int count, Pixel color, const uint8_t* coverage);
void BlendRow(Pixel* row, int count, const Pixel* source);
void BlendRow(Pixel* row, int count, const Pixel* source, uint8_t alpha);

void FadeRow(Pixel* row, int count, const uint8_t* coverage);
void FilterRow(Pixel* row, int count, const ColorMatrix& matrix);

}  // namespace gfx
