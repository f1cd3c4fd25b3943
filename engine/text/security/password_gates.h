// The two places where the machine asks who is there. A gate that is not passed never returns.
#pragma once

#include "engine/core/upper_layers.h"

constexpr EFI_GUID kSystemAccessGuid = Guid("E770BB69-BCB4-4D04-9E97-23FF9456FEAC");

constexpr EFI_GUID PasswordPromptEnterEvent = Guid("073E7E01-2611-4E85-B896-A3B6767CBA00");
constexpr EFI_GUID PasswordAdminValidEvent = Guid("541D5A75-95EE-43C7-9E5D-2394DC486249");
constexpr EFI_GUID PasswordUserValidEvent = Guid("AB1404CA-4801-4208-98BF-30D521DAD4D3");
constexpr EFI_GUID PasswordInvalidEvent = Guid("D69240C0-DD40-4F2D-9863-4848DA6E615F");
constexpr EFI_GUID PasswordPromptExitEvent = Guid("B9B038B0-E2B6-4AAB-9435-4165ECFED032");

// PostCheckBootPassword asks when a user password is set. True when a prompt was shown.

// True while nobody has signed in and a user password is set: the boot gate would prompt.
bool BootPasswordPending();

// Asks when an administrator password is set.
void SetupCheckPassword();

// Sets gAccessLevel and tells other drivers through "SystemAccess".
void SystemAccessWrite(AccessLevel level);
