#pragma once

#include "platform/uefi/types.h"

// Skins and widgets are written for this screen, and scaled to the real one.
inline constexpr INT32 kLayoutWidth = 1024;
inline constexpr INT32 kLayoutHeight = 768;

extern INT32 gScreenWidth;
extern INT32 gScreenHeight;
extern float gUiScaleX;
extern float gUiScaleY;

// Sets all four.
void SetScreenSize(INT32 width, INT32 height);

// Truncated toward zero. Font sizes follow ScaleY.
inline INT32 ScaleX(INT32 pixels) { return static_cast<INT32>(static_cast<float>(pixels) * gUiScaleX); }
inline INT32 ScaleY(INT32 pixels) { return static_cast<INT32>(static_cast<float>(pixels) * gUiScaleY); }
