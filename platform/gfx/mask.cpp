#include "platform/gfx/mask.h"

#include <utility>

namespace gfx {
namespace {

// Each value of a line becomes the mean of those within `radius` of it. The line's values lie `step` apart.
void AverageLine(const uint8_t* from, uint8_t* to, int count, ptrdiff_t step, int radius) {
  const uint32_t reciprocal = (1U << 24) / (2 * radius + 1);
  uint32_t sum = 0;
  for (int i = -radius; i < count; ++i) {
    if (i + radius < count) sum += from[(i + radius) * step];
    if (i >= 0) to[i * step] = static_cast<uint8_t>((sum * reciprocal + (1U << 23)) >> 24);
    if (i >= radius) sum -= from[(i - radius) * step];
  }
}

void BoxBlur(Mask& mask, Mask& scratch, int radius) {
  if (radius == 0) return;
  const IntRect area = mask.Area();
  for (int y = area.Top; y < area.Bottom; ++y) {
    AverageLine(mask.At(area.Left, y), scratch.At(area.Left, y), area.Width(), 1, radius);
  }
  for (int x = area.Left; x < area.Right; ++x) {
    AverageLine(scratch.At(x, area.Top), mask.At(x, area.Top), area.Height(), area.Width(), radius);
  }
}

int Styled(BlurStyle style, int sharp, int soft) {
  switch (style) {
    case BlurStyle::Solid: return sharp + soft * (255 - sharp) / 255;
    case BlurStyle::Outer: return soft * (255 - sharp) / 255;
    case BlurStyle::Inner: return soft * sharp / 255;
    default: return soft;
  }
}

Mask Padded(const Mask& mask, int margin) {
  const IntRect area = mask.Area();
  Mask padded(area.Grown(margin));
  if (padded.Area().IsEmpty()) return {};
  for (int y = area.Top; y < area.Bottom; ++y)
    std::copy_n(mask.At(area.Left, y), area.Width(), padded.At(area.Left, y));
  return padded;
}

}  // namespace

Mask::Mask(const IntRect& area) {
  if (!area.IsEmpty()) mCoverage = AllocateBuffer<uint8_t>(static_cast<size_t>(area.Width()) * area.Height());
  if (mCoverage) mArea = area;
}

Mask Mask::Blurred(const BlurMask& blur) const {
  if (mArea.IsEmpty()) return {};
  Mask soft = Padded(*this, blur.Radius);
  Mask scratch(soft.Area());
  if (scratch.Area().IsEmpty()) return {};

  // Two boxes in turn fall off smoothly where one would give a ramp.
  BoxBlur(soft, scratch, (blur.Radius + 1) / 2);
  BoxBlur(soft, scratch, blur.Radius / 2);
  if (blur.Style == BlurStyle::Normal) return soft;

  const IntRect area = soft.Area();
  for (int y = area.Top; y < area.Bottom; ++y) {
    for (int x = area.Left; x < area.Right; ++x) {
      uint8_t& value = *soft.At(x, y);
      value = static_cast<uint8_t>(Styled(blur.Style, mArea.Contains(x, y) ? *At(x, y) : 0, value));
    }
  }
  return soft;
}

}  // namespace gfx
