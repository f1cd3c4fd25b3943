#pragma once

#include "platform/gfx/bitmap.h"

inline constexpr int BLUR_RADIUS = 10;

// Makes each pixel the mean of the square around it, and opaque. Without memory the bitmap stays as it is.
void BlurSurfaceBox(gfx::Bitmap& bitmap);
