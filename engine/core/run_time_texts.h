// The engine's own package list for texts that it makes while it runs.
#pragma once

#include "platform/uefi/hii.h"

// In English alone, for texts that read the same in every language, such as the names among a list question's
// choices: a string added to a package list of many texts in every language costs the firmware several milliseconds,
// and one added here a small part of that. Null when it could not be made, and then for good.
EFI_HII_HANDLE HiiRunTimeTexts();
