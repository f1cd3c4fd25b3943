#pragma once

#include "platform/uefi/post_ui.h"

// Each call draws once and returns; the pop-up stays on the screen until it is closed. A null text stays as it was.
void ProgressPopup(ProgressBoxOperation operation, const CHAR16* title, const CHAR16* text, UINTN percent);

// POST_UI_PROTOCOL's ShowProgressBox.
EFI_STATUS EFIAPI ProgressPopupCallback(ProgressBoxOperation operation, const CHAR16* title, const CHAR16* text,
                                        const CHAR16* legend, UINTN percent, void** box, POPUP_HOT_KEY* key);
