// Calling the driver that published a question.
//
// An edit goes: ControlBackupValue, write the new value into the cache, ControlInvokeCallback with Changing. When the
// driver refuses (any failure but EFI_NOT_FOUND and EFI_UNSUPPORTED, which leave the decision to others), the cache
// holds the old value again.
#pragma once

#include "engine/core/forms/records.h"

enum class CallbackRequest : UINTN {
  Changing = 1,  // followed by CHANGED when the driver accepts
  Retrieve = 2,
  FormOpen = 3,
  FormClose = 4,
  DefaultStandard = 0x1000,
  DefaultManufacturing = 0x1001,
};

// Keeps an interactive question's value for the next callback; null drops what was kept.
void ControlBackupValue(const SETUP_CONTROL_RECORD* control);
// Keeps the clear text of a typed password for the next callback.
void ControlBackupString(const SETUP_CONTROL_RECORD& control, std::u16string_view text);

EFI_STATUS ControlInvokeCallback(const SETUP_CONTROL_RECORD& control, CallbackRequest request);
// CHANGING with the control's prompt as the value.
EFI_STATUS ControlInvokeFormCallback(const SETUP_CONTROL_RECORD& control);
// CHANGED with a 64-bit value.
EFI_STATUS ControlNotifyChanged(EFI_HII_HANDLE handle, UINT16 questionId, UINT64 value);
// For every interactive control of every page.
void SetupInvokeAllCallbacks(CallbackRequest request);

// Routes the configuration string of an ACTION.
EFI_STATUS ControlRouteActionConfig(const SETUP_CONTROL_RECORD& control);
