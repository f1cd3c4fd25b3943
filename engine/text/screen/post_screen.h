// The power-on screen: the quiet-boot logo, or the text screen with its messages.
#pragma once

#include "engine/text/screen/graphics_screen.h"
#include "platform/uefi/types.h"

// The logo mode byte of the engine's variable; not 0 while the logo hides the messages.
extern UINT8 gQuietBoot;

// The firmware file with the picture at the top of the text screen.
constexpr EFI_GUID PostTextLogoFileGuid = Guid("63819805-67BB-46EF-AA8D-1524A19A01E4");

void PostScreenInitialize();

void PostScreenRedraw();

// Clears the graphics screen and tells the operating system that the logo is gone.
void PostRemoveLogo();

// Bracket a prompt: the logo comes back in quiet boot, the text POST screen otherwise.
ScreenCapture GopCaptureScreen();
void GopRestoreScreen(const ScreenCapture& capture);
