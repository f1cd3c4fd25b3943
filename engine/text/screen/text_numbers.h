#pragma once

#include <string>
#include <string_view>

#include "platform/uefi/types.h"

// Decimal, with an optional leading "-".
constexpr UINT8 TEXT_NUMBER_SIGNED = 32;

// Reads digits up to the first other character. The base is 10, 16 or TEXT_NUMBER_SIGNED; any other gives 0.
UINT64 TextToNumber(std::u16string_view text, UINT8 base);

std::u16string FormatTwoDigits(UINTN number);
