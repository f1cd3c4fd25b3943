#pragma once

#include <string>

#include "platform/uefi/types.h"

namespace board {

// Creates the variables that are missing, with their defaults, and publishes the board's form set with its callbacks.
// To be called before the setup driver starts.
EFI_STATUS InstallSetupForms();

// One of the board's texts in the language of setup, for the text console: in English where the console's font lacks a
// character of the translation.
std::u16string ConsoleText(EFI_STRING_ID id);

}  // namespace board
