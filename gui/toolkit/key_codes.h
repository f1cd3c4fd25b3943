#pragma once

#include "engine/core/action_code.h"

// What widgets tell each other along the view tree.
enum KEY_CODE : UINT32 {
  VIEW_CODE_LAYOUT_CHANGED = 3,  // the visibility or the order of children changed
  KEY_CODE_LEFT = 0x9006,
  KEY_CODE_RIGHT = 0x9007,
  KEY_CODE_UP = 0x9008,
  KEY_CODE_DOWN = 0x9009,
  KEY_CODE_SHOW_FOCUSED = 0x900C,  // scrolling containers bring gFocusedView into view
  KEY_CODE_TAB = 0x900D,
  KEY_CODE_COLLAPSE = 0x900E,
  KEY_CODE_EXPAND = 0x900F,
  KEY_CODE_PAGE_UP = 0x9010,
  KEY_CODE_PAGE_DOWN = 0x9011,
  KEY_CODE_HOME = 0x9012,
  KEY_CODE_END = 0x9013,
  VIEW_CODE_FOCUS_IN = 0x10001,
  VIEW_CODE_FOCUS_OUT = 0x10002,
  VIEW_CODE_HOVER_IN = 0x10003,
  VIEW_CODE_HOVER_OUT = 0x10004,
  VIEW_CODE_REDRAW = 0x10009,
};

// No key makes it: the pages send it to a vertical list to bring its last row into view.
inline constexpr auto LIST_ACTION_SHOW_LAST = static_cast<TUI_ACTION_CODE>(25);

struct NavigationKey {
  TUI_ACTION_CODE Action;
  KEY_CODE Code;
};

inline constexpr NavigationKey kNavigationKeys[] = {
    {TUI_ACT_LEFT, KEY_CODE_LEFT},      {TUI_ACT_RIGHT, KEY_CODE_RIGHT},     {TUI_ACT_UP, KEY_CODE_UP},
    {TUI_ACT_DOWN, KEY_CODE_DOWN},      {TUI_ACT_PAGE_UP, KEY_CODE_PAGE_UP}, {TUI_ACT_PAGE_DOWN, KEY_CODE_PAGE_DOWN},
    {TUI_ACT_NEXT_FIELD, KEY_CODE_TAB}, {TUI_ACT_HOME, KEY_CODE_HOME},       {TUI_ACT_END, KEY_CODE_END},
};

// The action that a navigation code was made from; TUI_ACT_NONE for every other code.
constexpr TUI_ACTION_CODE ActionOfKeyCode(KEY_CODE code) {
  for (const NavigationKey& key : kNavigationKeys) {
    if (key.Code == code) return key.Action;
  }
  return TUI_ACT_NONE;
}
