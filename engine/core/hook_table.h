#pragma once

#include <array>
#include <span>

#include "engine/core/hooks.h"

// The implementations of one hook, in the order in which they run. The unused places are null.
template <typename Step>
struct HOOK_LIST {
  HOOK_ID Id;
  std::array<Step, 6> Steps;
};

template <typename Step>
using HookLists = std::span<const HOOK_LIST<Step>>;

using BootPasswordHook = bool (*)();
using KeyMapHook = TUI_ACTION_CODE (*)(KEY_RECORD);
using MouseMapHook = TUI_ACTION_CODE (*)(const MOUSE_ACTION_DATA*);
using ColorSchemeHook = void (*)(TUI_COLOR_SCHEME&);

// The lists, by the kind of their hook.
struct HOOK_TABLE {
  HookLists<PlainHook> Plain;
  HookLists<ArgumentHook> WithArguments;
  HookLists<BootPasswordHook> BootPassword;
  HookLists<KeyMapHook> KeyMap;
  HookLists<MouseMapHook> MouseMap;
  HookLists<ColorSchemeHook> ColorScheme;
};

extern const HOOK_TABLE gHookTable;
