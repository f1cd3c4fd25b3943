// The graphics output as POST uses it.
#pragma once

#include <optional>

#include "base/pool.h"
#include "platform/uefi/console.h"
#include "platform/uefi/graphics.h"

struct Resolution {
  UINTN Width = 0;
  UINTN Height = 0;

  bool operator==(const Resolution&) const = default;
};

struct ScreenRect {
  UINTN X = 0;
  UINTN Y = 0;
  UINTN Width = 0;
  UINTN Height = 0;
};

struct ScreenCapture {
  PoolArray<EFI_GRAPHICS_OUTPUT_BLT_PIXEL> Pixels;  // empty when nothing was captured
  Resolution Size;
};

// Either may be null, and the functions below then do nothing. Console control is known from PostScreenInitialize on.
extern EFI_GRAPHICS_OUTPUT_PROTOCOL* gGraphicsOutput;
extern EFI_CONSOLE_CONTROL_PROTOCOL* gConsoleControl;

void ConsoleControlSetMode(EFI_CONSOLE_CONTROL_SCREEN_MODE mode);

// Finds gGraphicsOutput again; it is null unless a real device provides graphics.
void GopLocate();
std::optional<Resolution> GopGetResolution();
void GopSetClosestMode(UINTN width, UINTN height);
void GopClearScreen();
// What a screen that has just been cleared, as setting a mode does, shows no more: the console's text and the logo.
void GopScreenCleared();

void GopFillRect(const ScreenRect& rect, EFI_GRAPHICS_OUTPUT_BLT_PIXEL color);
ScreenCapture GopReadRect(const ScreenRect& rect);
// Into packed rows of the rectangle's width, which the caller provides.
EFI_STATUS GopReadRectInto(EFI_GRAPHICS_OUTPUT_BLT_PIXEL* pixels, const ScreenRect& rect);
// The stride is the distance between the source's rows, in pixels.
void GopWriteRect(const EFI_GRAPHICS_OUTPUT_BLT_PIXEL* pixels, UINTN sourceX, UINTN sourceY, const ScreenRect& rect,
                  UINTN stride);

// Copy the whole screen out and back, whatever it shows.
ScreenCapture GopReadScreen();
void GopWriteScreen(const ScreenCapture& capture);
