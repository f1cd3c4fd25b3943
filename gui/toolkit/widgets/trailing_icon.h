#pragma once

#include "gui/toolkit/view.h"

// The small icon at the right end of a line that is a button of its own. It takes clicks in a wider zone than the one
// in which it lights up.

inline constexpr INT32 kTrailingIconMargin = 5;

constexpr bool IsInTrailingClickZone(const PointerEvent& event, INT32 lineWidth, INT32 lineHeight) {
  return event.X > lineWidth - 23 && event.X <= lineWidth && event.Y >= 1 && event.Y <= lineHeight;
}

constexpr bool IsInTrailingHoverZone(const PointerEvent& event, INT32 lineWidth, INT32 lineHeight) {
  return event.X > lineWidth - 15 && event.X <= lineWidth - kTrailingIconMargin && event.Y > lineHeight / 2 - 5 &&
         event.Y <= lineHeight / 2 + 10;
}
