#pragma once

#include <string_view>

#include "engine/core/variables/setup_messages.h"
#include "gui/pages/model/page_item.h"
#include "gui/pages/model/page_show.h"
#include "platform/uefi/post_ui.h"

// Shows the question with Ok and Cancel, and returns at once. Each button runs its answer, which shows a page.
void MsgBoxConfirm(const SETUP_MESSAGE& message, ItemHandler onOk = PageShowCurrent,
                   ItemHandler onCancel = PageShowCurrent);

// These wait for the answer, then show the current page. True for Ok or Yes.
bool MsgBoxShow(const SETUP_MESSAGE& message, MessageBoxType type = MessageBoxType::Ok);
bool MsgBoxShowWithText(std::u16string_view title, std::u16string_view text, MessageBoxType type = MessageBoxType::Ok);

// POST_UI_PROTOCOL's ShowMessageBox. The result is 0 for Ok or Yes, else 1.
EFI_STATUS EFIAPI MsgBoxShowTexts(const CHAR16* title, const CHAR16* text, MessageBoxType type, UINT8* result);
