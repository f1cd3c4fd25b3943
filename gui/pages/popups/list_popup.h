#pragma once

#include "platform/uefi/post_ui.h"

// POST_UI_PROTOCOL's ShowMenu. Only a row of the list is a choice: Esc gives EFI_ABORTED, and either button
// EFI_UNSUPPORTED, as does a list with nothing to show.
EFI_STATUS EFIAPI ListPopupShow(EFI_HII_HANDLE packageList, UINT16 titleId, UINT16 helpId, POST_MENU_ITEM* items,
                                UINT16 count, UINT16* selection);
