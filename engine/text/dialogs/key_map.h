// The defaults of the hooks that give keys and mouse events their meaning.
#pragma once

#include "engine/text/dialogs/action_code.h"
#include "platform/uefi/console.h"

enum class MouseEvent : UINT32 { None = 0, RightClick = 1, Click = 2, DoubleClick = 4, Drag = 6, Drop = 9 };

// In screen cells.
struct MOUSE_ACTION_DATA {
  UINT32 Row = 0;
  UINT32 Column = 0;
  MouseEvent Event = MouseEvent::None;
};

TUI_ACTION_CODE KeyMapDefault(KEY_RECORD key);
TUI_ACTION_CODE MouseMapDefault(const MOUSE_ACTION_DATA* mouse);
