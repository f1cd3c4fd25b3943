#pragma once

#include <optional>
#include <span>

#include "platform/gfx/buffer.h"
#include "platform/gfx/color.h"
#include "platform/gfx/geometry.h"

namespace gfx {

// Owns packed rows of 32-bit pixels. A new one is 0 x 0: it draws nothing, and nothing can be drawn into it.
class Bitmap {
 public:
  static constexpr int kMaxSide = 16384;

  Bitmap() = default;
  Bitmap(Bitmap&& other) noexcept { *this = std::move(other); }
  Bitmap& operator=(Bitmap&& other) noexcept;

  // Replaces the pixels by transparent ones. False, leaving 0 x 0, without memory or for a side outside 1..kMaxSide.
  bool Allocate(int width, int height);
  // The same, but the pixels are left as the memory was: for a decoder that writes every one before the bitmap is
  // shown, and that drops it when it cannot.
  bool AllocateUnfilled(int width, int height);

  int Width() const { return mWidth; }
  int Height() const { return mHeight; }
  IntRect Bounds() const { return {0, 0, mWidth, mHeight}; }
  bool IsEmpty() const { return mWidth == 0; }

  std::span<const Pixel> Pixels() const { return {mPixels.get(), static_cast<size_t>(mWidth) * mHeight}; }
  const Pixel* Row(int y) const { return mPixels.get() + static_cast<size_t>(y) * mWidth; }

  // All the pixels, for writing. Ask again after an Erase: the bitmap keeps track of what may have been written.
  std::span<Pixel> Edit() { return Edit(Bounds()); }
  // The same, for a caller that stays inside `area`.
  std::span<Pixel> Edit(const IntRect& area);
  // Every pixel outside it is transparent, and drawing the bitmap spends no time there.
  IntRect PaintedArea() const { return mPainted; }
  // For one who knows better, having looked at every pixel.
  void SetPaintedArea(const IntRect& area) { mPainted = area.Intersection(Bounds()); }

  void Erase(Color color = kTransparent);

  // A promise that no pixel is translucent, so that drawing the bitmap is a plain copy.
  void SetOpaque(bool opaque) { mOpaque = opaque; }
  bool IsOpaque() const { return mOpaque; }
  // A promise that no pixel inside it is translucent, so that whatever lies under it there is hidden. Editing the
  // pixels breaks it.
  void SetOpaqueArea(const IntRect& area) { mOpaqueArea = area.Intersection(Bounds()); }
  IntRect OpaqueArea() const { return mOpaque ? Bounds() : mOpaqueArea; }
  // A promise that every pixel is this one, so that drawing the bitmap is a fill. Editing the pixels breaks it.
  void SetPlain(Pixel pixel) { mPlain = pixel; }
  std::optional<Pixel> Plain() const { return mPlain; }

 private:
  Buffer<Pixel> mPixels;
  int mWidth = 0;
  int mHeight = 0;
  IntRect mPainted;
  IntRect mOpaqueArea;
  std::optional<Pixel> mPlain;
  bool mOpaque = false;
};

}  // namespace gfx
