#pragma once

#include "platform/uefi/console.h"

// The engine's extension points. `gHookTable` says, at build time, which functions each one runs and in which order.
// A hook that the table does not mention runs its caller's default; one that it mentions runs exactly its list.
enum HOOK_ID : UINT32 {
  HOOK_DRAW_POST_LOGO = 0xFFFF0001,
  HOOK_CHECK_BOOT_PASSWORD,
  HOOK_ENTER_SETUP,
  HOOK_PROCEED_TO_BOOT,
  HOOK_DRIVER_ENTRY,
  HOOK_BOOT_FLOW_START,
  HOOK_MAP_KEY_TO_ACTION,
  HOOK_POLL_HOT_KEYS,
  HOOK_BEFORE_LEGACY_BOOT,
  HOOK_AFTER_LEGACY_BOOT,
  HOOK_BEFORE_EFI_BOOT,
  HOOK_AFTER_EFI_BOOT,
  HOOK_VALUES_SAVED,
  HOOK_DEFAULTS_LOADED,
  HOOK_BOOT_WAIT_TICK,
  HOOK_RESERVED_10,
  HOOK_RESERVED_11,
  HOOK_RESERVED_12,
  HOOK_RESERVED_13,
  HOOK_ENCODE_PASSWORD,
  HOOK_GET_COLOR_SCHEME,
  HOOK_INVALID_KEY,
  HOOK_USER_DEFAULTS_LOADED,
  HOOK_DEFAULT_BOOT_ORDER_LOADED,
  HOOK_PREVIOUS_VALUES_LOADED,
  HOOK_VALUE_CHANGED,
  HOOK_SHOW_BOOT_MENU,
  HOOK_BOOT_MENU_SELECTION,
  HOOK_LOAD_DEFAULTS,
  HOOK_BEFORE_RESET,
  HOOK_MAP_MOUSE_TO_ACTION,
  HOOK_BEFORE_BOOT_OPTION,
  HOOK_POST_SCREEN_READY,
  HOOK_PREPARE_SETUP_PAGES,
  HOOK_POST_SCREEN_REDRAWN,
  HOOK_RESERVED_24,
  HOOK_POST_TEXT_MODE,
  HOOK_SETUP_ENTERED,
  HOOK_RESERVED_27,
};
static_assert(HOOK_RESERVED_27 == 0xFFFF0027);

enum TUI_ACTION_CODE : UINT32;
struct MOUSE_ACTION_DATA;
struct TUI_COLOR_SCHEME;

using PlainHook = void (*)();
using ArgumentHook = void (*)(void* context, UINTN value);

void EmptyHandler();

void HookInvoke(HOOK_ID id, PlainHook fallback = EmptyHandler);
void HookInvokeWithArgs(HOOK_ID id, ArgumentHook fallback, void* context = nullptr, UINTN value = 0);

// True when any implementation returns true; all of them run.
bool HookInvokeBootPassword();
TUI_ACTION_CODE HookInvokeKeyMap(const KEY_RECORD& key);
TUI_ACTION_CODE HookInvokeMouseMap(const MOUSE_ACTION_DATA* mouse);
void HookInvokeColorScheme(TUI_COLOR_SCHEME& colors);
