// The text forms of the dialogs that POST_UI_PROTOCOL offers other drivers.
#pragma once

#include "platform/uefi/post_ui.h"

EFI_STATUS TuiMessageBox(const CHAR16* title, const CHAR16* message, MessageBoxType type, UINT8* result);

// Writes `result` for a button and `keyPressed` for a hot key, never both. A box with neither closes on any key.
EFI_STATUS TuiMessageBoxEx(const CHAR16* title, const CHAR16* message, const CHAR16* legend, UINT32 flags,
                           MessageBoxType type, const UINT16* labels, UINT16 labelCount, const POPUP_HOT_KEY* hotKeys,
                           UINT16 hotKeyCount, UINT8* result, POPUP_HOT_KEY* keyPressed);

// An update looks for a key for 50 ms, and writes `key` only when one came.
EFI_STATUS TuiProgressBox(ProgressBoxOperation operation, const CHAR16* title, const CHAR16* message,
                          const CHAR16* legend, UINTN percent, void** box, POPUP_HOT_KEY* key);

// Returns at once, and replaces an earlier information box. The timer in `event` closes itself when it has fired.
EFI_STATUS TuiInfoBox(const CHAR16* title, const CHAR16* message, UINTN timeoutSeconds, EFI_EVENT* event);

// `selection` names the row to start on, in display order, and receives the index of the item highlighted last.
// EFI_ABORTED for Esc or an abort key.
EFI_STATUS TuiOptionListBox(EFI_HII_HANDLE packageList, UINT16 titleId, UINT16 helpId, POST_MENU_ITEM* items,
                            UINT16 count, UINT16* selection);

// The items' buffers change only on EFI_SUCCESS. EFI_ABORTED for Esc.
EFI_STATUS TuiTextEntryBox(EFI_HII_HANDLE packageList, UINT16 titleId, TEXT_ENTRY_ITEM* items, UINT16 count,
                           TEXT_ENTRY_VALIDATE validate);
