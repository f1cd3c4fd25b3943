#include "gui/toolkit/screen_surface.h"

#include "platform/uefi/graphics.h"

namespace {

// The same rectangle of the picture and of the screen.
EFI_STATUS Blt(EFI_GRAPHICS_OUTPUT_BLT_OPERATION operation, const gfx::Bitmap& picture, const gfx::IntRect& area) {
  EFI_GRAPHICS_OUTPUT_PROTOCOL* graphics = GetScreenSurface().Graphics;
  if (!graphics || area.IsEmpty()) return EFI_NOT_READY;
  auto* pixels = reinterpret_cast<EFI_GRAPHICS_OUTPUT_BLT_PIXEL*>(const_cast<gfx::Pixel*>(picture.Row(0)));
  return graphics->Blt(graphics, pixels, operation, area.Left, area.Top, area.Left, area.Top, area.Width(),
                       area.Height(), picture.Width() * sizeof(gfx::Pixel));
}

// A program that we launched may have left another mode behind.
gfx::IntRect PresentScreen() {
  const EFI_GRAPHICS_OUTPUT_PROTOCOL* graphics = GetScreenSurface().Graphics;
  if (!graphics) return {};
  const EFI_GRAPHICS_OUTPUT_MODE_INFORMATION& mode = *graphics->Mode->Info;
  return {0, 0, static_cast<int>(mode.HorizontalResolution), static_cast<int>(mode.VerticalResolution)};
}

}  // namespace

CScreenSurface& GetScreenSurface() {
  static CScreenSurface surface;
  return surface;
}

void ScreenSurfaceSave() {
  gfx::Bitmap& copy = GetScreenSurface().BackBuffer;
  const gfx::IntRect screen = PresentScreen();
  if (!copy.Allocate(screen.Width(), screen.Height())) return;
  if (EFI_ERROR(Blt(EfiBltVideoToBltBuffer, copy, screen))) copy = {};
}

void ScreenSurfaceRestore() {
  const gfx::Bitmap& copy = GetScreenSurface().BackBuffer;
  ScreenSurfaceBlitRects(std::array{copy.Bounds()}, copy);
}

void ScreenSurfaceBlitRects(std::span<const gfx::IntRect> rects, const gfx::Bitmap& picture) {
  const gfx::IntRect shared = PresentScreen().Intersection(picture.Bounds());
  // There is nowhere to report a screen that can't be written to.
  for (const gfx::IntRect& rect : rects) Ignore(Blt(EfiBltBufferToVideo, picture, rect.Intersection(shared)));
}
