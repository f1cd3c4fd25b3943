/*
 * Manages a bitmap's pixels along with what is known of them: the painted area, the opaque area
 * and a single plain colour. Allocating starts from an empty bitmap, Edit gives up knowledge that
 * writing may break, and Erase uses the painted area to save work.
 */
#include "platform/gfx/bitmap.h"

#include <algorithm>
#include <utility>

#include "platform/gfx/pixel_rows.h"

namespace gfx {

// The source ends up as 0 x 0, so its size still agrees with its null pixels.
Bitmap& Bitmap::operator=(Bitmap&& other) noexcept {
  mPixels = std::move(other.mPixels);
  mWidth = std::exchange(other.mWidth, 0);
  mHeight = std::exchange(other.mHeight, 0);
  mPainted = std::exchange(other.mPainted, {});
  mOpaqueArea = std::exchange(other.mOpaqueArea, {});
  mPlain = std::exchange(other.mPlain, std::nullopt);
  mOpaque = std::exchange(other.mOpaque, false);
  return *this;
}

bool Bitmap::Allocate(int width, int height) {
  if (!AllocateUnfilled(width, height)) return false;
  std::fill_n(mPixels.get(), Pixels().size(), kTransparent);
  return true;
}

bool Bitmap::AllocateUnfilled(int width, int height) {
  *this = Bitmap();
  if (width < 1 || height < 1 || width > kMaxSide || height > kMaxSide) return false;
  mPixels = AllocateUnfilledBuffer<Pixel>(static_cast<size_t>(width) * height);
  if (!mPixels) return false;
  mWidth = width;
  mHeight = height;
  return true;
}

std::span<Pixel> Bitmap::Edit(const IntRect& area) {
  // The area only grows here. The span returned covers the whole bitmap, so it is indexed from the
  // top left pixel and not from the area.
  mPainted = mPainted.Joined(area.Intersection(Bounds()));
  mOpaqueArea = {};
  mPlain = std::nullopt;
  return {mPixels.get(), Pixels().size()};
}

void Bitmap::Erase(Color color) {
  const Pixel value = Premultiply(color);
  // Pixels outside mPainted are transparent already, so clearing skips them. An mPainted that is
  // too small would leave old pixels behind.
  const IntRect area = value == kTransparent ? mPainted : Bounds();
  for (int y = area.Top; y < area.Bottom; ++y) SetRow(&mPixels[y * mWidth + area.Left], area.Width(), value);
  mPainted = value == kTransparent ? IntRect{} : Bounds();
  mOpaqueArea = {};
  mPlain = value;
}

}  // namespace gfx
