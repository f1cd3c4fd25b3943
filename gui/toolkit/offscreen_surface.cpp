#include "gui/toolkit/offscreen_surface.h"

#include <utility>

#include "platform/gfx/pixel_rows.h"

namespace {

size_t gSurfaceBytes = 0;

bool IsSolid(gfx::Color color) { return gfx::AlphaOf(color) == gfx::kOpaque; }

gfx::Color Faded(gfx::Color color, uint8_t alpha) {
  return gfx::Argb(gfx::MultiplyAlpha(gfx::AlphaOf(color), alpha), gfx::RedOf(color), gfx::GreenOf(color),
                   gfx::BlueOf(color));
}

}  // namespace

size_t COffscreenSurface::TotalBytes() { return gSurfaceBytes; }

void COffscreenSurface::BeginDrawing(const Backdrop& backdrop) {
  mBackdrop = backdrop;
  mShown = nullptr;
}

gfx::Canvas& COffscreenSurface::Canvas() {
  if (std::exchange(mCanvasInUse, true)) return mCanvas;
  if (mPixels.IsEmpty()) {
    mPixels.Allocate(mBackdrop.Width, mBackdrop.Height);
    gSurfaceBytes += mPixels.Pixels().size_bytes();
  }
  mPixels.SetOpaque(false);
  mCanvas.Save();
  if (mBackdrop.Preserve) {
    mCanvas.Fill(mBackdrop.Color);
  } else {
    mPixels.Erase(mBackdrop.Color);
  }
  if (mBackdrop.Scale != 1) mCanvas.Scale(mBackdrop.Scale, mBackdrop.Scale);
  if (mBackdrop.Image) mCanvas.DrawBitmapScaled(*mBackdrop.Image, mPixels.Bounds());
  return mCanvas;
}

bool COffscreenSurface::StartsClear() const {
  return mBackdrop.Color == 0 && !mBackdrop.Image && mBackdrop.Scale == 1 && !mBackdrop.Preserve;
}

void COffscreenSurface::Show(Ref<CSharedPicture> picture) {
  mShown = std::move(picture);
  mBackdrop.Image = &mShown->Pixels;
}

void COffscreenSurface::EndDrawing() {
  const gfx::Bitmap* image = mBackdrop.Image;
  const bool imageAsItIs = image && image->Width() == mBackdrop.Width && image->Height() == mBackdrop.Height &&
                           mBackdrop.Color == 0 && mBackdrop.Scale == 1;
  if ((image && !imageAsItIs) || mBackdrop.Preserve || mBackdrop.NeedsPixels) Canvas();
  if (!std::exchange(mCanvasInUse, false)) {
    FreePixels();
    return;
  }
  mCanvas.Restore();
  mPixels.SetOpaque(mBackdrop.Opaque || IsSolid(mBackdrop.Color) ||
                    (image && image->IsOpaque() && mBackdrop.Scale >= 1));
  // From here on the pixels are the content, even when there was no memory for them.
  mBackdrop.Color = 0;
  mBackdrop.Image = nullptr;
  mShown = nullptr;
}

void COffscreenSurface::FreePixels() {
  gSurfaceBytes -= mPixels.Pixels().size_bytes();
  mPixels = {};
}

void COffscreenSurface::Free() {
  FreePixels();
  mBackdrop = {};
  mShown = nullptr;
}

gfx::IntRect COffscreenSurface::PaintedArea() const {
  if (!mPixels.IsEmpty()) return mPixels.IsOpaque() ? mPixels.Bounds() : mPixels.PaintedArea();
  if (mBackdrop.Image || gfx::AlphaOf(mBackdrop.Color) != 0) return {0, 0, mBackdrop.Width, mBackdrop.Height};
  return {};
}

gfx::IntRect COffscreenSurface::OpaqueArea() const {
  if (!mPixels.IsEmpty()) return mPixels.OpaqueArea();
  if (mBackdrop.Image) return mBackdrop.Image->OpaqueArea();
  return IsSolid(mBackdrop.Color) ? gfx::IntRect{0, 0, mBackdrop.Width, mBackdrop.Height} : gfx::IntRect{};
}

void COffscreenSurface::DrawOn(gfx::Canvas& canvas, int x, int y, const gfx::Blending& blending) const {
  if (!mPixels.IsEmpty()) {
    canvas.DrawBitmap(mPixels, x, y, blending);
  } else if (mBackdrop.Image) {
    canvas.DrawBitmapPart(*mBackdrop.Image, PaintedArea(), x, y, blending);
  } else if (mBackdrop.Color != 0) {
    canvas.FillRect(PaintedArea().Moved(x, y), Faded(mBackdrop.Color, blending.Alpha));
  }
}

std::optional<gfx::Pixel> COffscreenSurface::PlainOver(const gfx::IntRect& area, uint8_t alpha) const {
  const gfx::Bitmap* bitmap = !mPixels.IsEmpty() ? &mPixels : mBackdrop.Image;
  if (!bitmap) {
    // Most views only hold others.
    if (mBackdrop.Color == 0) return gfx::kTransparent;
    const gfx::Pixel laid = gfx::Premultiply(Faded(mBackdrop.Color, alpha));
    if (laid == gfx::kTransparent) return laid;
    return PaintedArea().Intersection(area) == area ? std::optional(laid) : std::nullopt;
  }
  const std::optional<gfx::Pixel> plain = bitmap->Plain();
  if (!plain || *plain == gfx::kTransparent) return plain;
  const gfx::IntRect drawn = bitmap->IsOpaque() ? bitmap->Bounds() : bitmap->PaintedArea();
  return drawn.Intersection(area) == area ? std::optional(gfx::Scaled(*plain, alpha + 1U)) : std::nullopt;
}
