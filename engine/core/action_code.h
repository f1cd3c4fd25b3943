#pragma once

#include "platform/uefi/types.h"

// What a key or a mouse event means, to the text objects and the graphical widgets alike.
enum TUI_ACTION_CODE : UINT32 {
  TUI_ACT_NONE = 0,
  TUI_ACT_LEFT = 1,
  TUI_ACT_RIGHT = 2,
  TUI_ACT_UP = 3,
  TUI_ACT_DOWN = 4,
  TUI_ACT_PAGE_UP = 5,
  TUI_ACT_PAGE_DOWN = 6,
  TUI_ACT_NEXT_FIELD = 7,
  TUI_ACT_PREV_FIELD = 8,
  TUI_ACT_SELECT = 9,
  TUI_ACT_PLUS = 10,
  TUI_ACT_MINUS = 11,
  TUI_ACT_BACKSPACE = 12,
  TUI_ACT_ABORT = 13,
  TUI_ACT_ALPHA = 14,  // any letter but "k" and "m", which scroll the help text
  TUI_ACT_DIGIT = 15,
  TUI_ACT_HELP_UP = 16,
  TUI_ACT_HELP_DOWN = 17,
  TUI_ACT_HOME = 18,
  TUI_ACT_END = 19,
  TUI_ACT_CLICK = 20,
  TUI_ACT_DRAG = 21,
  TUI_ACT_DROP = 22,
  TUI_ACT_SPACE = 24,
};
