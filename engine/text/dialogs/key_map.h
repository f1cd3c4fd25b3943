// The meaning of keys and mouse events. The defaults of the hooks that give it are declared with what the core needs
// of the layers above.
#pragma once

#include "engine/core/action_code.h"
#include "engine/core/upper_layers.h"
#include "platform/uefi/console.h"

// Both keys of a modifier.
constexpr UINT32 kShift = EFI_LEFT_SHIFT_PRESSED | EFI_RIGHT_SHIFT_PRESSED;
constexpr UINT32 kControl = EFI_LEFT_CONTROL_PRESSED | EFI_RIGHT_CONTROL_PRESSED;
constexpr UINT32 kAlt = EFI_LEFT_ALT_PRESSED | EFI_RIGHT_ALT_PRESSED;
constexpr UINT32 kLogo = EFI_LEFT_LOGO_PRESSED | EFI_RIGHT_LOGO_PRESSED;

// A pattern that holds both bits of a modifier accepts its left or its right key.
bool KeyShiftStateMatches(UINT32 keyState, UINT32 pattern);

enum class MouseEvent : UINT32 { None = 0, RightClick = 1, Click = 2, DoubleClick = 4, Drag = 6, Drop = 9 };

// In screen cells.
struct MOUSE_ACTION_DATA {
  UINT32 Row = 0;
  UINT32 Column = 0;
  MouseEvent Event = MouseEvent::None;
};
