#include "engine/text/images/blt_image.h"

#include <algorithm>

namespace {

using Pixels = PoolArray<EFI_GRAPHICS_OUTPUT_BLT_PIXEL>;

EFI_STATUS AllocateWith(BltImage& image, UINT32 width, UINT32 height, Pixels (*allocate)(UINTN)) {
  constexpr UINT64 kPixelLimit = 1 << 30;
  const UINT64 count = UINT64{width} * height;
  if (count == 0 || count >= kPixelLimit) return EFI_UNSUPPORTED;
  Pixels pixels = allocate(count);
  if (!pixels) return EFI_OUT_OF_RESOURCES;
  image = {std::move(pixels), width, height};
  return EFI_SUCCESS;
}

}  // namespace

EFI_STATUS BltImage::Allocate(UINT32 width, UINT32 height) {
  return AllocateWith(*this, width, height, Pixels::Allocate);
}

EFI_STATUS BltImage::AllocateUnfilled(UINT32 width, UINT32 height) {
  return AllocateWith(*this, width, height, Pixels::AllocateUnfilled);
}

namespace {

// A position between two neighbouring rows or columns of the source.
struct Neighbours {
  Neighbours(UINT32 position, UINT32 destinationSize, UINT32 sourceSize) {
    const UINT64 fixed = position * (UINT64{sourceSize} * 256 / destinationSize);
    First = fixed / 256;
    Second = std::min<UINTN>(First + 1, sourceSize - 1);
    Weight = static_cast<int>(fixed % 256);
  }

  // 256 times the value there.
  int Mix(int first, int second) const { return first * 256 + Weight * (second - first); }

  UINTN First;
  UINTN Second;
  int Weight;
};

}  // namespace

void ImageScaleBilinear(const BltImage& source, BltImage& destination) {
  using Pixel = EFI_GRAPHICS_OUTPUT_BLT_PIXEL;
  if (source.Pixels.empty()) return;
  Pixel* pixel = destination.Pixels.data();
  for (UINT32 y = 0; y < destination.Height; ++y) {
    const Neighbours rows(y, destination.Height, source.Height);
    const Pixel* upper = &source.Pixels[rows.First * source.Width];
    const Pixel* lower = &source.Pixels[rows.Second * source.Width];
    for (UINT32 x = 0; x < destination.Width; ++x, ++pixel) {
      const Neighbours columns(x, destination.Width, source.Width);
      for (const auto channel : {&Pixel::Blue, &Pixel::Green, &Pixel::Red}) {
        const int top = columns.Mix(upper[columns.First].*channel, upper[columns.Second].*channel);
        const int bottom = columns.Mix(lower[columns.First].*channel, lower[columns.Second].*channel);
        pixel->*channel = static_cast<UINT8>(rows.Mix(top, bottom) >> 16);
      }
    }
  }
}
