// The quiet-boot screen: the logo, its badges and the invitation to press DEL.
#pragma once

#include "engine/text/boot_road.h"
#include "platform/uefi/types.h"

constexpr EFI_GUID PostLogoFileGuid = Guid("7BB28B99-61BB-11D5-9A5D-0090273FC14D");
constexpr EFI_GUID PostPromptPictureFileGuid = Guid("88EAB212-C64F-4DE0-B83C-0DBE614EEACC");

// Passes the boot password gate and starts the hot-key timer. The logo is drawn by HOOK_DRAW_POST_LOGO, whose default
// is PostDrawLogoAndPrompt.
void PostShowLogo();

// Stands in for the prompt's text on screens so large that the firmware's font is unreadable.
void PostDrawPromptPicture();
