#pragma once

#include <vector>

#include "base/device_path.h"
#include "host/picture.h"
#include "host/service.h"
#include "platform/uefi/graphics.h"

namespace host {

struct Resolution {
  UINT32 Width;
  UINT32 Height;
};

// The graphics output. The text console does not draw on it.
class Display : public EFI_GRAPHICS_OUTPUT_PROTOCOL {
 public:
  explicit Display(EFI_HANDLE& console);

  // Replaces 800 x 600 and 1024 x 768, and starts in the first.
  void OfferModes(std::vector<Resolution> modes);

  Picture Screenshot() const;
  // Calls of Blt that changed the screen, and the pixels they wrote.
  UINTN Writes() const { return mWrites; }
  UINTN PixelsWritten() const { return mPixelsWritten; }

 private:
  EFI_STATUS Query(UINT32 mode, UINTN* size, EFI_GRAPHICS_OUTPUT_MODE_INFORMATION** info);
  EFI_STATUS Choose(UINT32 mode);
  EFI_STATUS Transfer(EFI_GRAPHICS_OUTPUT_BLT_PIXEL* buffer, EFI_GRAPHICS_OUTPUT_BLT_OPERATION, UINTN sourceX,
                      UINTN sourceY, UINTN destinationX, UINTN destinationY, UINTN width, UINTN height, UINTN rowBytes);
  bool OnScreen(UINTN x, UINTN y, UINTN width, UINTN height) const;

  std::vector<Resolution> mModes;
  EFI_GRAPHICS_OUTPUT_MODE_INFORMATION mInfo{};
  EFI_GRAPHICS_OUTPUT_PROTOCOL_MODE mMode{.Info = &mInfo, .SizeOfInfo = sizeof(mInfo)};
  Picture mFrame;
  DevicePath mPath;
  UINTN mWrites = 0;
  UINTN mPixelsWritten = 0;
};

}  // namespace host
