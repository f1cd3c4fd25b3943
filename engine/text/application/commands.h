// What works on every page of the text application: by its key, or by a click on its line of the key legend.
#pragma once

#include <array>

#include "engine/text/dialogs/hot_inputs.h"

class TUI_APPLICATION;

struct TUI_COMMAND {
  POPUP_HOT_KEY Key;
  void (*Run)(TUI_APPLICATION& application);
  bool ClickableOnPageZero = false;
};

// In the order of the legend.
extern const std::array<TUI_COMMAND, 5> gTuiCommands;

bool TuiIsFunctionKey(const TUI_ACTION& action);

void TuiHotClickPageArea(const MOUSE_ACTION_DATA& mouse);
void TuiHotClickLegendArea(TUI_APPLICATION& application, const HOTCLICK_ROW& area, const MOUSE_ACTION_DATA& mouse);
