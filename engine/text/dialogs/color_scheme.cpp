#include "engine/text/dialogs/color_scheme.h"

#include "engine/core/hooks.h"
#include "engine/text/screen/attributes.h"

TUI_COLOR_SCHEME gTuiColorScheme = {
    .PagePaper = kPaperLightGrey,
    .DimInk = kInkDarkGrey,
    .CurrentTabPaper = kPaperLightGrey,
    .CurrentTabInk = kInkBlue,
    .FocusedPaper = kPaperLightGrey,
    .FocusedInk = kInkWhite,
    .ControlPaper = kPaperLightGrey,
    .ControlInk = kInkBlue,
    .LabelPaper = kPaperLightGrey,
    .FocusedPromptInk = kInkWhite,
    .PromptInk = kInkBlue,
    .FieldPaper = kPaperBlue,
    .FieldInk = kInkWhite,
    .PopupInk = kInkWhite,
    .PopupPaper = kPaperBlue,
};

void ColorSchemeDefault(TUI_COLOR_SCHEME& scheme) { scheme = gTuiColorScheme; }

TUI_COLOR_SCHEME TuiColorScheme() {
  TUI_COLOR_SCHEME scheme{};
  HookInvokeColorScheme(scheme);
  return scheme;
}
