#pragma once

#include <functional>

#include "engine/core/action_code.h"
#include "gui/toolkit/value_format.h"

// The pages' record of what a widget shows. The toolkit only hands it back.
struct PAGE_ITEM_DESCRIPTOR;

// Every other code is the TUI_ACTION_CODE of a key, so Enter arrives as ACTIVATE and Esc as CANCEL.
enum WIDGET_EVENT_CODE : UINT32 {
  WIDGET_EVENT_FOCUS_CHANGE = 3,    // a row: no data when the focus entered it, 3 when it left
  WIDGET_EVENT_ACTIVATE = 9,        // the data is the new value or the chosen index, where there is one
  WIDGET_EVENT_CANCEL = 13,         // a list was dismissed without a choice
  WIDGET_EVENT_TIMER = 23,          // no data, or PICKER_OPENED or PICKER_CLOSED
  WIDGET_EVENT_FOCUS_IN = 26,       // data 1
  WIDGET_EVENT_FOCUS_OUT = 27,      // data 0
  WIDGET_EVENT_POINTER_ENTER = 28,  // data 0
  WIDGET_EVENT_POINTER_LEAVE = 29,  // data 1
  WIDGET_EVENT_ITEM_FOCUSED = 30,   // a widget inside a setup page took the focus; see Item
  WIDGET_EVENT_EDIT_BEGIN = 31,     // an edit box is about to make its first change
  WIDGET_EVENT_LABEL_CLICK = 32,
};

inline constexpr UINT32 PICKER_OPENED = 3001;
inline constexpr UINT32 PICKER_CLOSED = 3002;

constexpr WIDGET_EVENT_CODE EventOfAction(TUI_ACTION_CODE action) { return static_cast<WIDGET_EVENT_CODE>(action); }

struct DesktopKey {
  UINT16 ScanCode = 0;
  CHAR16 UnicodeChar = 0;
  UINT32 ShiftState = 0;
  UINT8 ToggleState = 0;
};

struct WidgetEvent {
  WIDGET_EVENT_CODE Code;
  WidgetValue Data = {};
  PAGE_ITEM_DESCRIPTOR* Item = nullptr;  // the callback context of the widget that took the focus
  bool Handled = false;                  // the owner's answer to a key that a page container reports
  DesktopKey Key = {};                   // of a key's event: the key behind the action
  // Of a key's event: false in the one pass that a long operation draws, where a pop-up could not wait for an answer.
  bool MayWait = true;
};

// The one channel from a widget to its owner. The context is null for a node without a descriptor.
using WidgetEventCallback = std::function<void(PAGE_ITEM_DESCRIPTOR* context, WidgetEvent& event)>;
