/*
 * Simulates a UEFI graphics output that draws into a picture in memory. Choosing a mode replaces
 * the frame and the published mode information together, and Transfer then copies or fills
 * rectangles in that frame. Counters record the successful writes.
 */
#include "host/display.h"

#include <algorithm>
#include <cstring>

#include "base/protocols.h"
#include "host/device_paths.h"

namespace host {
namespace {

using Protocol = EFI_GRAPHICS_OUTPUT_PROTOCOL;

EFI_GRAPHICS_OUTPUT_MODE_INFORMATION Describe(Resolution mode) {
  constexpr UINT32 kBlueGreenRed = 1;
  // The last field, pixels per scan line, equals the width: rows have no padding.
  return {0, mode.Width, mode.Height, kBlueGreenRed, {}, mode.Width};
}

}  // namespace

Display::Display(EFI_HANDLE& console)
    : Protocol{Member<&Display::Query, Protocol>::Call, Member<&Display::Choose, Protocol>::Call,
               Member<&Display::Transfer, Protocol>::Call, &mMode},
      mPath(PciPath(1, 0)) {
  // Must precede the installation, so that whoever finds the protocol sees a valid mode and frame.
  OfferModes({{800, 600}, {1024, 768}});
  // As with a console splitter, it is there for the console and for the device.
  EFI_HANDLE device = nullptr;
  Ignore(InstallProtocol<Protocol>(console, *this));
  Ignore(InstallProtocol(device, *mPath.Get()));
  Ignore(InstallProtocol<Protocol>(device, *this));
}

void Display::OfferModes(std::vector<Resolution> modes) {
  mModes = std::move(modes);
  mMode.MaxMode = mModes.size();
  Ignore(Choose(0));
}

Picture Display::Screenshot() const {
  Picture picture = mFrame;
  // The top byte of a pixel is reserved and may hold anything a caller drew, so it is cleared.
  for (UINT32& pixel : picture.Pixels) pixel &= 0xFFFFFF;
  return picture;
}

EFI_STATUS Display::Query(UINT32 mode, UINTN* size, EFI_GRAPHICS_OUTPUT_MODE_INFORMATION** info) {
  if (mode >= mModes.size()) return EFI_INVALID_PARAMETER;
  const auto description = Describe(mModes[mode]);
  *size = sizeof(description);
  *info = PoolArray<EFI_GRAPHICS_OUTPUT_MODE_INFORMATION>::CopyOf({&description, 1}).Release();
  return *info != nullptr ? EFI_SUCCESS : EFI_OUT_OF_RESOURCES;
}

EFI_STATUS Display::Choose(UINT32 mode) {
  if (mode >= mModes.size()) return EFI_UNSUPPORTED;
  const auto [width, height] = mModes[mode];
  mMode.Mode = mode;
  mInfo = Describe(mModes[mode]);
  // The new pixels are zero, so choosing a mode blanks the screen, even if it is the current one.
  mFrame = {width, height, std::vector<UINT32>(UINTN{width} * height)};
  return EFI_SUCCESS;
}

bool Display::OnScreen(UINTN x, UINTN y, UINTN width, UINTN height) const {
  // Subtracting cannot wrap once x < Width is known, whereas x + width could. On 800 columns, x =
  // 790 leaves room for 10.
  return x < mFrame.Width && width <= mFrame.Width - x && y < mFrame.Height && height <= mFrame.Height - y;
}

EFI_STATUS Display::Transfer(EFI_GRAPHICS_OUTPUT_BLT_PIXEL* buffer, EFI_GRAPHICS_OUTPUT_BLT_OPERATION operation,
                             UINTN sourceX, UINTN sourceY, UINTN destinationX, UINTN destinationY, UINTN width,
                             UINTN height, UINTN rowBytes) {
  const bool readsScreen = operation == EfiBltVideoToBltBuffer || operation == EfiBltVideoToVideo;
  const bool writesScreen = operation != EfiBltVideoToBltBuffer;
  if (width == 0 || height == 0 || (readsScreen && !OnScreen(sourceX, sourceY, width, height)) ||
      (writesScreen && !OnScreen(destinationX, destinationY, width, height))) {
    return EFI_INVALID_PARAMETER;
  }
  if (writesScreen) ++mWrites, mPixelsWritten += width * height;

  // A row length of 0 means the buffer is exactly as wide as the rectangle.
  const UINTN stride = rowBytes != 0 ? rowBytes / sizeof(*buffer) : width;
  const auto at = [&](bool onScreen, UINTN x, UINTN y) -> void* {
    if (onScreen) return &mFrame.Pixels[y * mFrame.Width + x];
    return &buffer[y * stride + x];
  };
  for (UINTN i = 0; i < height; ++i) {
    // Moving down starts at the bottom, so overlapping screen rows are read before they are
    // overwritten: from row 0 to 1 with height 3, the order is 2, 1, 0. Overlap within a row is
    // left to memmove.
    const UINTN row = destinationY > sourceY ? height - 1 - i : i;
    void* to = at(writesScreen, destinationX, destinationY + row);
    if (operation == EfiBltVideoFill) {
      std::fill_n(static_cast<UINT32*>(to), width, __builtin_bit_cast(UINT32, *buffer));
    } else {
      std::memmove(to, at(readsScreen, sourceX, sourceY + row), width * sizeof(*buffer));
    }
  }
  return EFI_SUCCESS;
}

}  // namespace host
