#pragma once

#include "platform/uefi/types.h"

// The mouse driver, over a USB tablet.
namespace board {

inline constexpr UINT8 kUsbHumanInterfaceClass = 3;

inline constexpr UINT8 kLeftButton = 1;
inline constexpr UINT8 kRightButton = 2;
inline constexpr UINT8 kMiddleButton = 4;

inline constexpr UINT32 kTabletRange = 0x8000;

struct [[gnu::packed]] TabletReport {
  UINT8 Buttons;
  UINT16 X;
  UINT16 Y;
  INT8 Wheel;
};

// Where on the tablet the middle of a pixel lies.
constexpr UINT16 TabletPosition(UINT32 pixel, UINT32 screenSize) {
  return (pixel * 2 + 1) * kTabletRange / 2 / screenSize;
}

// Without a tablet the pointer stays in the middle of the screen.
EFI_STATUS InstallMouse();

}  // namespace board
