// The colours and type sizes of every page and pop-up.
#pragma once

#include "platform/gfx/color.h"

namespace theme {

// Surfaces, from the deepest to the nearest.
inline constexpr gfx::Color kBackdrop = 0xFF000000;
inline constexpr gfx::Color kPanelDeep = 0xFF0C1014;
inline constexpr gfx::Color kPanel = 0xFF15181C;
inline constexpr gfx::Color kField = 0xFF1C1F23;
inline constexpr gfx::Color kBand = 0xFF2B2C2D;
inline constexpr gfx::Color kPaper = 0xFFE6EBF0;
// A colour of 0 means "keep the one you have", so this is how a skin says "none".
inline constexpr gfx::Color kClear = 0x00FFFFFF;

inline constexpr gfx::Color kAccent = 0xFF1CECFE;
inline constexpr gfx::Color kAccentStrong = 0xCC1CECFE;  // the focused button
inline constexpr gfx::Color kAccentMedium = 0x991CECFE;  // the focused row of a list
inline constexpr gfx::Color kAccentSoft = 0x661CECFE;    // the hovered row of a list
inline constexpr gfx::Color kRowFocus = 0x55FFFFFF;
inline constexpr gfx::Color kRowHover = 0x20FFFFFF;
inline constexpr gfx::Color kAlert = 0xFFFF0037;
inline constexpr gfx::Color kGood = 0xFF6CE55A;

inline constexpr gfx::Color kText = 0xFFFFFFFF;
inline constexpr gfx::Color kTextSoft = 0xFFB5B5B6;
inline constexpr gfx::Color kTextMuted = 0xFF9FA0A0;
inline constexpr gfx::Color kTextInactive = 0xFF727271;
inline constexpr gfx::Color kTextOnAccent = 0xFF04181B;
inline constexpr gfx::Color kRule = 0xFF777777;
inline constexpr gfx::Color kOutline = 0xFF4A545E;
inline constexpr gfx::Color kOutlineInactive = 0xFF2F373F;

inline constexpr int kFontSmall = 12;
inline constexpr int kFontHelp = 13;
inline constexpr int kFontBody = 14;
inline constexpr int kFontField = 15;
inline constexpr int kFontHeading = 16;
inline constexpr int kFontTitle = 18;
inline constexpr int kFontDisplay = 25;

}  // namespace theme
