#pragma once

#include "engine/core/upper_layers.h"
#include "platform/uefi/types.h"

// The fifteen colours of the text objects, in the order of their entry numbers. An ink is ORed with a paper.
struct TUI_COLOR_SCHEME {
  UINT8 PagePaper;
  UINT8 DimInk;
  UINT8 CurrentTabPaper;
  UINT8 CurrentTabInk;
  UINT8 FocusedPaper;
  UINT8 FocusedInk;
  UINT8 ControlPaper;
  UINT8 ControlInk;
  UINT8 LabelPaper;
  UINT8 FocusedPromptInk;
  UINT8 PromptInk;
  UINT8 FieldPaper;
  UINT8 FieldInk;
  UINT8 PopupInk;
  UINT8 PopupPaper;
};

// What the default hands out. A frame changes it while it creates its controls.
extern TUI_COLOR_SCHEME gTuiColorScheme;

// The colours as the hook gives them.
TUI_COLOR_SCHEME TuiColorScheme();
