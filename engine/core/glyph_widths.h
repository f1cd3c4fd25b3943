#pragma once

#include <string_view>

#include "platform/uefi/types.h"

inline constexpr UINTN kDisplayWidthPerCell = 19;

// The text's width in narrow cells of the firmware's font, times kDisplayWidthPerCell.
UINTN GetStringDisplayWidth(std::u16string_view text);

inline UINTN GetStringCells(std::u16string_view text) { return GetStringDisplayWidth(text) / kDisplayWidthPerCell; }

void GlyphWidthCacheFree();
