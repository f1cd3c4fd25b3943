#include "engine/text/screen/graphics_screen.h"

#include <algorithm>

#include "base/protocols.h"
#include "engine/text/screen/bgrt.h"
#include "engine/text/screen/screen.h"
#include "platform/uefi/device_path.h"

EFI_GRAPHICS_OUTPUT_PROTOCOL* gGraphicsOutput;
EFI_CONSOLE_CONTROL_PROTOCOL* gConsoleControl;

namespace {

UINTN Distance(UINTN a, UINTN b) { return std::max(a, b) - std::min(a, b); }

EFI_STATUS Blt(const EFI_GRAPHICS_OUTPUT_BLT_PIXEL* pixels, EFI_GRAPHICS_OUTPUT_BLT_OPERATION operation, UINTN sourceX,
               UINTN sourceY, const ScreenRect& to, UINTN stride = 0) {
  if (!gGraphicsOutput) return EFI_UNSUPPORTED;
  return gGraphicsOutput->Blt(gGraphicsOutput, const_cast<EFI_GRAPHICS_OUTPUT_BLT_PIXEL*>(pixels), operation, sourceX,
                              sourceY, to.X, to.Y, to.Width, to.Height, stride * sizeof(*pixels));
}

}  // namespace

void ConsoleControlSetMode(EFI_CONSOLE_CONTROL_SCREEN_MODE mode) {
  if (gConsoleControl) Ignore(gConsoleControl->SetMode(gConsoleControl, mode));
}

void GopLocate() {
  const bool realDevice = std::ranges::any_of(LocateHandles<EFI_GRAPHICS_OUTPUT_PROTOCOL>(), [](EFI_HANDLE handle) {
    return HandleProtocol<EFI_DEVICE_PATH_PROTOCOL>(handle) != nullptr;
  });
  gGraphicsOutput = realDevice ? LocateProtocol<EFI_GRAPHICS_OUTPUT_PROTOCOL>() : nullptr;
}

std::optional<Resolution> GopGetResolution() {
  if (!gGraphicsOutput || !gGraphicsOutput->Mode || !gGraphicsOutput->Mode->Info) return std::nullopt;
  const EFI_GRAPHICS_OUTPUT_MODE_INFORMATION& info = *gGraphicsOutput->Mode->Info;
  return Resolution{info.HorizontalResolution, info.VerticalResolution};
}

void GopSetClosestMode(UINTN width, UINTN height) {
  if (!gGraphicsOutput) return;
  std::optional<UINT32> best;
  UINTN bestDistance = ~UINTN{0};
  for (UINT32 mode = 0; mode < gGraphicsOutput->Mode->MaxMode; ++mode) {
    UINTN size = 0;
    EFI_GRAPHICS_OUTPUT_MODE_INFORMATION* info = nullptr;
    if (EFI_ERROR(gGraphicsOutput->QueryMode(gGraphicsOutput, mode, &size, &info)) || !info) continue;
    const UINTN distance = Distance(info->HorizontalResolution, width) + Distance(info->VerticalResolution, height);
    FreePool(info);
    if (distance > bestDistance) continue;
    best = mode;
    bestDistance = distance;
  }
  if (!best) return;
  Ignore(gGraphicsOutput->SetMode(gGraphicsOutput, *best));
  ScreenForgetConsole();
}

void GopFillRect(const ScreenRect& rect, EFI_GRAPHICS_OUTPUT_BLT_PIXEL color) {
  Ignore(Blt(&color, EfiBltVideoFill, 0, 0, rect));
}

void GopWriteRect(const EFI_GRAPHICS_OUTPUT_BLT_PIXEL* pixels, UINTN sourceX, UINTN sourceY, const ScreenRect& rect,
                  UINTN stride) {
  Ignore(Blt(pixels, EfiBltBufferToVideo, sourceX, sourceY, rect, stride));
}

EFI_STATUS GopReadRectInto(EFI_GRAPHICS_OUTPUT_BLT_PIXEL* pixels, const ScreenRect& rect) {
  return Blt(pixels, EfiBltVideoToBltBuffer, rect.X, rect.Y, {0, 0, rect.Width, rect.Height});
}

ScreenCapture GopReadRect(const ScreenRect& rect) {
  auto pixels = PoolArray<EFI_GRAPHICS_OUTPUT_BLT_PIXEL>::AllocateUnfilled(rect.Width * rect.Height);
  if (pixels.empty() || EFI_ERROR(GopReadRectInto(pixels.data(), rect))) return {};
  return {std::move(pixels), {rect.Width, rect.Height}};
}

void GopClearScreen() {
  const auto screen = GopGetResolution();
  if (!screen) return;
  GopFillRect({0, 0, screen->Width, screen->Height}, {});
  GopScreenCleared();
}

void GopScreenCleared() {
  ScreenForgetConsole();
  // Whoever reads the boot-logo table must not be told that a logo is on this screen.
  BgrtInvalidateLogo();
}

ScreenCapture GopReadScreen() {
  const auto screen = GopGetResolution();
  return screen ? GopReadRect({0, 0, screen->Width, screen->Height}) : ScreenCapture{};
}

void GopWriteScreen(const ScreenCapture& capture) {
  if (capture.Pixels.empty()) return;
  const Resolution size = capture.Size;
  if (GopGetResolution() != size) GopSetClosestMode(size.Width, size.Height);
  GopWriteRect(capture.Pixels.data(), 0, 0, {0, 0, size.Width, size.Height}, size.Width);
  ScreenForgetConsole();
}
