#pragma once

#include <span>

#include "platform/gfx/bitmap.h"

struct EFI_GRAPHICS_OUTPUT_PROTOCOL;

// The real screen.
struct CScreenSurface {
  EFI_GRAPHICS_OUTPUT_PROTOCOL* Graphics = nullptr;
  gfx::Bitmap BackBuffer;
};

CScreenSurface& GetScreenSurface();

// Keeps a copy of the whole screen, and puts it back. Without memory for the copy, nothing is put back.
void ScreenSurfaceSave();
void ScreenSurfaceRestore();
// Copies those parts of a picture of the whole screen to it.
void ScreenSurfaceBlitRects(std::span<const gfx::IntRect> rects, const gfx::Bitmap& picture);
