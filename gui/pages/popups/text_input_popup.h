#pragma once

#include <string>

#include "platform/uefi/types.h"

// Waits for one line of text, starting from `text`. False, with `text` as it was, when the user cancels.
bool TextInputPopupShow(std::u16string_view title, std::u16string_view prompt, std::u16string& text, UINT16 maxLength);
