// The user and administrator passwords, as they are kept in the engine's variable.
#pragma once

#include <optional>
#include <span>

#include "base/secret_text.h"
#include "engine/core/upper_layers.h"
#include "engine/core/variables/board_setup.h"

struct SETUP_CONTROL_RECORD;

enum PASSWORD_INSTALLED_MASK : UINT8 {
  PASSWORD_NONE = 0,
  PASSWORD_USER = 1,
  PASSWORD_ADMINISTRATOR = 2,
  PASSWORD_BOTH = PASSWORD_USER | PASSWORD_ADMINISTRATOR,
};

// The default of HOOK_ENCODE_PASSWORD: upper-cases and encodes `size` bytes of text in place, padding included.
void PasswordEncodeDefault(void* buffer, UINTN size);

void PasswordUpperCase(std::span<CHAR16> text);

// From the cache, else from storage. A variable of any other size holds no passwords.
std::optional<SETUP_PASSWORD_DATA> PasswordReadVariable();
PASSWORD_INSTALLED_MASK PasswordGetInstalled();

// Which of the installed passwords the text is; the administrator's when it is both.
PASSWORD_INSTALLED_MASK PasswordIdentify(std::u16string_view text);

// These three are about a password question's value in the current cache.
bool PasswordControlIsSet(const SETUP_CONTROL_RECORD& question);
// For a drive password, the drive decides.
bool PasswordControlMatches(const SETUP_CONTROL_RECORD& question, std::u16string_view text);
// An empty text removes the password. EFI_DEVICE_ERROR when a drive refused.
EFI_STATUS PasswordControlStore(const SETUP_CONTROL_RECORD& question, std::u16string_view text);
