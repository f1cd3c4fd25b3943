#pragma once

#include <array>
#include <cstdint>

namespace gfx {

// 0xAARRGGBB.
using Color = uint32_t;
// What a bitmap stores: a Color whose red, green and blue are multiplied by its alpha. An opaque one is a BLT pixel.
using Pixel = uint32_t;

inline constexpr uint8_t kOpaque = 255;  // the alpha of what hides all behind it

inline constexpr Color kTransparent = 0;
inline constexpr Color kBlack = 0xFF000000;
inline constexpr Color kWhite = 0xFFFFFFFF;

// Rows red, green, blue and alpha. Each holds the weights of red, green, blue and alpha, then an offset of 0 to 255.
using ColorMatrix = std::array<float, 20>;

constexpr Color Argb(uint32_t alpha, uint32_t red, uint32_t green, uint32_t blue) {
  return alpha << 24 | red << 16 | green << 8 | blue;
}
constexpr uint8_t AlphaOf(Color color) { return static_cast<uint8_t>(color >> 24); }
constexpr uint8_t RedOf(Color color) { return static_cast<uint8_t>(color >> 16); }
constexpr uint8_t GreenOf(Color color) { return static_cast<uint8_t>(color >> 8); }
constexpr uint8_t BlueOf(Color color) { return static_cast<uint8_t>(color); }

// An alpha faded by another, as when a translucent view lies in a translucent parent.
constexpr uint8_t MultiplyAlpha(uint32_t alpha, uint32_t by) { return static_cast<uint8_t>(alpha * by / kOpaque); }

constexpr Pixel Premultiply(Color color) {
  const uint32_t alpha = AlphaOf(color);
  const auto scaled = [alpha](uint32_t channel) { return (channel * alpha + 127) / 255; };
  return Argb(alpha, scaled(RedOf(color)), scaled(GreenOf(color)), scaled(BlueOf(color)));
}

}  // namespace gfx
