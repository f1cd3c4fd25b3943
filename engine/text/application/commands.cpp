#include "engine/text/application/commands.h"

#include <algorithm>

#include "engine/core/hooks.h"
#include "engine/text/application/application.h"
#include "engine/text/application/exit_actions.h"
#include "engine/text/dialogs/message_box.h"

namespace {

// The lines above it name the arrows, Enter, "+" and "-".
constexpr UINT32 kFirstCommandLine = 4;

void ShowGeneralHelp(TUI_APPLICATION&) { TuiMessageBoxRun(MSG_GENERAL_HELP, MessageBoxType::Ok | TEXT_ALIGN_LEFT); }

template <EXIT_ACTION action>
void Run(TUI_APPLICATION&) {
  TuiExitActionRun(action);
}

void GoBack(TUI_APPLICATION& application) { application.CurrentPage().GoBack(); }

}  // namespace

// The keys that the general help names. The graphical setup has a table of its own, which works only on its pages.
constexpr std::array<TUI_COMMAND, 5> gTuiCommands = {{
    {{SCAN_F1}, ShowGeneralHelp},
    {{SCAN_F2}, Run<EXIT_ACTION_LOAD_PREVIOUS_VALUES>},
    {{SCAN_F3}, Run<EXIT_ACTION_LOAD_OPTIMIZED_DEFAULTS>},
    {{SCAN_F4}, Run<EXIT_ACTION_SAVE_AND_EXIT>, true},
    {{SCAN_ESC}, GoBack, true},
}};

bool TuiIsFunctionKey(const TUI_ACTION& action) {
  return std::ranges::any_of(gTuiCommands, [&](const TUI_COMMAND& command) { return action.Matches(command.Key); });
}

void TuiHotClickPageArea(const MOUSE_ACTION_DATA& mouse) {
  if (mouse.Event == MouseEvent::RightClick) TuiExitActionRun(EXIT_ACTION_EXIT_WITHOUT_SAVING);
}

void TuiHotClickLegendArea(TUI_APPLICATION& application, const HOTCLICK_ROW& area, const MOUSE_ACTION_DATA& mouse) {
  const TUI_ACTION_CODE code = HookInvokeMouseMap(&mouse);
  if (code != TUI_ACT_CLICK && code != TUI_ACT_SELECT) return;
  const UINT32 line = mouse.Row - area.Top;
  if (line < kFirstCommandLine || line >= kFirstCommandLine + gTuiCommands.size()) return;
  const TUI_COMMAND& command = gTuiCommands[line - kFirstCommandLine];
  if (command.ClickableOnPageZero || gTextSetupPage != 0) command.Run(application);
}
