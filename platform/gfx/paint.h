#pragma once

#include "platform/gfx/color.h"
#include "platform/gfx/geometry.h"

namespace gfx {

enum class BlurStyle : uint8_t {
  Normal,  // soft inside and outside the shape
  Solid,   // the shape itself, soft outside
  Outer,   // nothing inside, soft outside
  Inner,   // soft inside, nothing outside
};

// Softens the edge of what is drawn, reaching Radius pixels beyond it. None when Radius is not above 0.
struct BlurMask {
  int Radius = 0;
  BlurStyle Style = BlurStyle::Normal;

  constexpr bool operator==(const BlurMask&) const = default;
};

// Fades from the paint's ink at Center to Edge at Radius and beyond. None when Radius is not above 0.
struct RadialGradient {
  Point Center = {};
  float Radius = 0;
  Color Edge = kTransparent;
};

// How shapes and text are drawn: `{.Ink = color, .AntiAlias = true}`.
struct Paint {
  Color Ink = kBlack;
  float StrokeWidth = 0;   // 0 is a hairline: one pixel at any scale
  bool AntiAlias = false;  // text is always anti-aliased
  BlurMask Blur = {};
  RadialGradient Gradient = {};
};

// How bitmaps are drawn.
struct Blending {
  uint8_t Alpha = kOpaque;
  const ColorMatrix* Filter = nullptr;
};

}  // namespace gfx
