#pragma once

#include <array>

#include "platform/gfx/bitmap.h"
#include "platform/gfx/mask.h"
#include "platform/gfx/pixel_rows.h"

namespace gfx {

// Lays runs of pixels over an area of a bitmap, through the clip's mask if it has one.
class RowWriter {
 public:
  RowWriter(Bitmap& target, const IntRect& area, const Mask* clipMask)
      : mPixels(target.Edit(area).data()), mStride(target.Width()), mClipMask(clipMask) {}

  // Then the bitmap's pixels may be blended in place.
  bool IsUnmasked() const { return !mClipMask; }
  Pixel* At(int x, int y) const { return mPixels + y * mStride + x; }
  ptrdiff_t Stride() const { return mStride; }

  // The general way: `shade(x, count, pixels)` makes what is laid over the run, a piece at a time.
  template <typename Shader>
  void Shade(int x, int y, int count, uint8_t alpha, const Shader& shade) const {
    std::array<Pixel, kPiece> piece;
    for (const int end = x + count; x < end; x += kPiece) {
      const int length = std::min(kPiece, end - x);
      shade(x, length, piece.data());
      if (mClipMask) FadeRow(piece.data(), length, mClipMask->At(x, y));
      BlendRow(At(x, y), length, piece.data(), alpha);
    }
  }

 private:
  static constexpr int kPiece = 256;

  Pixel* mPixels;
  ptrdiff_t mStride;
  const Mask* mClipMask;
};

}  // namespace gfx
