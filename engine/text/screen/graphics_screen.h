// The graphics output as POST uses it.
#pragma once

#include <optional>

#include "base/pool.h"
#include "platform/uefi/graphics.h"

struct Resolution {
  UINTN Width = 0;
  UINTN Height = 0;

  bool operator==(const Resolution&) const = default;
};

struct ScreenCapture {
  PoolArray<EFI_GRAPHICS_OUTPUT_BLT_PIXEL> Pixels;  // empty when nothing was captured
  Resolution Size;
};

extern EFI_GRAPHICS_OUTPUT_PROTOCOL* gGraphicsOutput;

// Finds gGraphicsOutput again; it is null unless a real device provides graphics.
void GopLocate();
std::optional<Resolution> GopGetResolution();
void GopSetClosestMode(UINTN width, UINTN height);
void GopClearScreen();

// Copy the whole screen out and back, whatever it shows.
ScreenCapture GopReadScreen();
void GopWriteScreen(const ScreenCapture& capture);
