// The progress bar under the quiet-boot logo.
#pragma once

#include "platform/uefi/graphics.h"

struct PROGRESS_BAR_RECORD {
  UINTN X = 0;
  UINTN Y = 0;
  UINTN Width = 0;  // a whole multiple of Step
  UINTN Height = 0;
  EFI_GRAPHICS_OUTPUT_BLT_PIXEL EmptyColor{};
  EFI_GRAPHICS_OUTPUT_BLT_PIXEL FrameColor{};
  EFI_GRAPHICS_OUTPUT_BLT_PIXEL FillColor{};
  UINTN Step = 0;
  UINTN Filled = 0;
  bool GraphicsReady = false;
  bool Active = false;
};

extern PROGRESS_BAR_RECORD gProgressBar;

void PostProgressAdvance();
