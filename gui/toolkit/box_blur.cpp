#include "gui/toolkit/box_blur.h"

namespace {

constexpr int kWindow = 2 * BLUR_RADIUS + 1;

// One row or column. Beyond its ends, the end pixels repeat.
void BlurLine(gfx::Pixel* first, int count, size_t step, gfx::Pixel* copy) {
  for (int i = 0; i < count; ++i) copy[i] = first[i * step];
  int red = 0;
  int green = 0;
  int blue = 0;
  const auto weigh = [&](int index, int weight) {
    const gfx::Pixel pixel = copy[std::clamp(index, 0, count - 1)];
    red += weight * gfx::RedOf(pixel);
    green += weight * gfx::GreenOf(pixel);
    blue += weight * gfx::BlueOf(pixel);
  };
  for (int i = -BLUR_RADIUS; i <= BLUR_RADIUS; ++i) weigh(i, 1);
  for (int i = 0; i < count; ++i) {
    first[i * step] = gfx::Argb(gfx::kOpaque, red / kWindow, green / kWindow, blue / kWindow);
    weigh(i + BLUR_RADIUS + 1, 1);
    weigh(i - BLUR_RADIUS, -1);
  }
}

}  // namespace

void BlurSurfaceBox(gfx::Bitmap& bitmap) {
  const int width = bitmap.Width();
  const int height = bitmap.Height();
  const auto line = gfx::AllocateBuffer<gfx::Pixel>(std::max(width, height));
  if (!line) return;
  gfx::Pixel* pixels = bitmap.Edit().data();
  for (int y = 0; y < height; ++y) BlurLine(pixels + static_cast<size_t>(y) * width, width, 1, line.get());
  for (int x = 0; x < width; ++x) BlurLine(pixels + x, height, width, line.get());
}
