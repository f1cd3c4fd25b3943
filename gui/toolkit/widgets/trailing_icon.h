#pragma once

#include "gui/toolkit/view.h"

// The small icon at the right end of a line that is a button of its own. It takes clicks in a wider zone than the one
// in which it lights up.

inline constexpr INT32 kTrailingIconMargin = 5;
// From the line's right end.
inline constexpr INT32 kTrailingClickZoneWidth = 23;
inline constexpr INT32 kTrailingHoverZoneWidth = 15;
// From the line's middle.
inline constexpr INT32 kTrailingHoverZoneAbove = 5;
inline constexpr INT32 kTrailingHoverZoneBelow = 10;

constexpr bool IsInTrailingClickZone(const PointerEvent& event, INT32 lineWidth, INT32 lineHeight) {
  return event.X > lineWidth - kTrailingClickZoneWidth && event.X <= lineWidth && event.Y >= 1 && event.Y <= lineHeight;
}

constexpr bool IsInTrailingHoverZone(const PointerEvent& event, INT32 lineWidth, INT32 lineHeight) {
  return event.X > lineWidth - kTrailingHoverZoneWidth && event.X <= lineWidth - kTrailingIconMargin &&
         event.Y > lineHeight / 2 - kTrailingHoverZoneAbove && event.Y <= lineHeight / 2 + kTrailingHoverZoneBelow;
}
