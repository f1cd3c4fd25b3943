#pragma once

#include "platform/gfx/buffer.h"
#include "platform/gfx/paint.h"

namespace gfx {

// How much of each pixel of an area a shape covers, 0 to 255.
class Mask {
 public:
  Mask() = default;
  // Nothing covered. Without memory the area is empty.
  explicit Mask(const IntRect& area);

  const IntRect& Area() const { return mArea; }
  uint8_t* At(int x, int y) { return mCoverage.get() + Offset(x, y); }
  const uint8_t* At(int x, int y) const { return mCoverage.get() + Offset(x, y); }

  // Its area is larger by the radius on every side.
  Mask Blurred(const BlurMask& blur) const;

 private:
  size_t Offset(int x, int y) const { return static_cast<size_t>(y - mArea.Top) * mArea.Width() + (x - mArea.Left); }

  IntRect mArea;
  Buffer<uint8_t> mCoverage;
};

}  // namespace gfx
