// Texts for the text console, which the firmware draws with a font that may lack whole scripts.
#pragma once

#include <string>

#include "platform/uefi/hii.h"

// As GetHiiString, but in English when the firmware's font cannot draw the translation.
std::u16string GetConsoleString(EFI_HII_HANDLE list, EFI_STRING_ID id);
std::u16string GetConsoleString(EFI_STRING_ID id);

// For the boxes of gPostUi, which are on the console unless the graphical setup runs.
std::u16string GetPostBoxString(EFI_HII_HANDLE list, EFI_STRING_ID id);
std::u16string GetPostBoxString(EFI_STRING_ID id);
