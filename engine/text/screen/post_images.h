// Pictures on the POST screen, and the box that the logo's pictures fill.
#pragma once

#include "base/byte_reader.h"
#include "engine/text/screen/graphics_screen.h"

// Where a picture goes. X and Y count inwards from the edges named; any other value places it at (X, Y).
enum IMAGE_ALIGN : UINT32 {
  IMAGE_ALIGN_TOP_LEFT = 0,
  IMAGE_ALIGN_TOP = 1,
  IMAGE_ALIGN_TOP_RIGHT = 2,
  IMAGE_ALIGN_RIGHT = 3,
  IMAGE_ALIGN_BOTTOM_RIGHT = 4,
  IMAGE_ALIGN_BOTTOM = 5,
  IMAGE_ALIGN_BOTTOM_LEFT = 6,
  IMAGE_ALIGN_LEFT = 7,
  IMAGE_ALIGN_CENTER = 8,
  IMAGE_ALIGN_ABSOLUTE = 9,
};

// While set, the logo's pictures are scaled to 40 % of the screen.
extern bool gLogoScaleMode;

// The resolution at which the last picture was drawn.
extern UINTN gLogoScreenWidth;
extern UINTN gLogoScreenHeight;

// What is drawn between these two calls is the logo; LogoBounds is the box around it.
void LogoTrackingStart();
void LogoTrackingStop();
ScreenRect LogoBounds();

// Draws a BMP or JPEG file. One that is larger than the screen is left out, which is no failure.
EFI_STATUS PostDrawImage(Bytes file, IMAGE_ALIGN alignment, INTN x, INTN y, bool allowModeChange,
                         Resolution* imageSize = nullptr);

// The stride is the distance between rows, in pixels.
void PostBlitAligned(const EFI_GRAPHICS_OUTPUT_BLT_PIXEL* pixels, IMAGE_ALIGN alignment, UINTN width, UINTN height,
                     INTN x, INTN y, UINTN stride);
