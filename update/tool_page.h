// The update utility's own screen: the running firmware, the drives and their files, the chosen image and the progress.
#pragma once

#include "update/flash_session.h"

// Builds the page anew and makes it the current one. Leaving it goes back to the page that was.
void UpdateToolPageOpen();
void UpdateToolPageFocusDrives();

void ShowNewFirmwareInfo(const FirmwareIdentity& image);
// Puts the name behind the folder's path, until the progress is hidden.
void ShowCapsuleName(std::u16string name);
void ShowConnectionState();

// Draws at once, and reads no input: no handler may run while the chip is being written.
void ShowFlashProgress(UINTN percent);
void HideFlashProgress();
