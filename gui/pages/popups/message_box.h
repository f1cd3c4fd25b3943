#pragma once

#include <string_view>

#include "engine/core/variables/setup_messages.h"
#include "gui/pages/exit_actions.h"
#include "platform/uefi/post_ui.h"

// Shows the question and returns at once. The buttons hand the code to MsgBoxOnOk or MsgBoxOnCancel.
void MsgBoxConfirm(const SETUP_MESSAGE& message, CONFIRM_CODE code);

// These wait for the answer, then show the current page. True for Ok or Yes.
bool MsgBoxShow(const SETUP_MESSAGE& message, MessageBoxType type = MessageBoxType::Ok);
bool MsgBoxShowWithText(std::u16string_view title, std::u16string_view text, MessageBoxType type = MessageBoxType::Ok);

// POST_UI_PROTOCOL's ShowMessageBox. The result is 0 for Ok or Yes, else 1.
EFI_STATUS EFIAPI MsgBoxShowTexts(const CHAR16* title, const CHAR16* text, MessageBoxType type, UINT8* result);
