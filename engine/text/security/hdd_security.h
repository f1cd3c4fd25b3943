// Drive passwords: unlocking at boot, and freezing before anything is launched.
#pragma once

#include "platform/uefi/types.h"

constexpr EFI_GUID HddPromptEnterEvent = Guid("8E8D584A-6E32-44BF-B96E-1D2707C4EB5C");
constexpr EFI_GUID HddPromptExitEvent = Guid("E22AF903-FD6F-4D22-94CE-F849C614C345");

// From now on, asks for the password of every locked drive that is ready. Shows no prompt itself, so always false.
bool HddSecurityReadyWatch();

// No drive accepts a security command until the next power cycle, and the passwords we kept are forgotten.
void HddSecurityFreezeAll();
