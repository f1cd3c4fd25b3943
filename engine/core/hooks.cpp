#include "engine/core/action_code.h"
#include "engine/core/hook_table.h"
#include "engine/core/upper_layers.h"

namespace {

template <typename Step, typename Run>
void RunHook(HookLists<Step> lists, HOOK_ID id, std::type_identity_t<Step> fallback, Run run) {
  for (const HOOK_LIST<Step>& list : lists) {
    if (list.Id != id) continue;
    for (const Step step : list.Steps) {
      if (step != nullptr) run(step);
    }
    return;
  }
  run(fallback);
}

}  // namespace

void EmptyHandler() {}

void HookInvoke(HOOK_ID id, PlainHook fallback) {
  RunHook(gHookTable.Plain, id, fallback, [](PlainHook step) { step(); });
}

void HookInvokeWithArgs(HOOK_ID id, ArgumentHook fallback, void* context, UINTN value) {
  RunHook(gHookTable.WithArguments, id, fallback, [&](ArgumentHook step) { step(context, value); });
}

bool HookInvokeBootPassword() {
  bool prompted = false;
  RunHook(gHookTable.BootPassword, HOOK_CHECK_BOOT_PASSWORD, PostCheckBootPassword,
          [&](BootPasswordHook step) { prompted |= step(); });
  return prompted;
}

TUI_ACTION_CODE HookInvokeKeyMap(const KEY_RECORD& key) {
  TUI_ACTION_CODE action = TUI_ACT_NONE;
  RunHook(gHookTable.KeyMap, HOOK_MAP_KEY_TO_ACTION, KeyMapDefault, [&](KeyMapHook step) { action = step(key); });
  return action;
}

TUI_ACTION_CODE HookInvokeMouseMap(const MOUSE_ACTION_DATA* mouse) {
  TUI_ACTION_CODE action = TUI_ACT_NONE;
  RunHook(gHookTable.MouseMap, HOOK_MAP_MOUSE_TO_ACTION, MouseMapDefault,
          [&](MouseMapHook step) { action = step(mouse); });
  return action;
}

void HookInvokeColorScheme(TUI_COLOR_SCHEME& colors) {
  RunHook(gHookTable.ColorScheme, HOOK_GET_COLOR_SCHEME, ColorSchemeDefault,
          [&](ColorSchemeHook step) { step(colors); });
}
