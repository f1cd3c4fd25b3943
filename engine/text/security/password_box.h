// The box in which POST asks for a password. It only polls, so it also works inside a notification. Each step goes
// to the override driver when there is one.
#pragma once

#include "base/secret_text.h"
#include "platform/uefi/console.h"

struct PasswordField {
  UINTN Column = 0;
  UINTN Row = 0;
};

enum class AwaitEnter : bool { No, Yes };

EFI_INPUT_KEY PasswordAwaitKey();

// Lets the hot-key poller see the keys that wait, and drops them.
void PasswordDropQueuedKeys();

PasswordField PasswordDrawBox(UINT16 titleId, UINTN width);
void PasswordShowError(UINTN width, UINT16 messageId, PasswordField field, AwaitEnter wait);

// Reads up to the text's capacity, until Enter. EFI_ABORTED for Esc.
EFI_STATUS PasswordReadText(SecretText& text, PasswordField field);
