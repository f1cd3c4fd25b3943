// The controls that show nothing but their prompt, and do something on Enter.
#pragma once

#include "engine/text/application/controls/form_control.h"

// A line of the frame's own making. It reports TUI_REQUEST_NOTIFY.
class TUI_LABEL_CONTROL : public TUI_FORM_CONTROL {
 public:
  UINTN GetControlHeight(const TuiFrameSpan& frame) override { return PromptHeight(frame); }

 protected:
  void Paint() override;
  EFI_STATUS OnInput(TUI_ACTION& action) override;
  EFI_STATUS OnTick() override { return RefreshIsDue() ? EFI_SUCCESS : EFI_UNSUPPORTED; }
};

// A link. It reports TUI_REQUEST_GOTO_PAGE, unless its driver objects.
class TUI_SUBMENU_CONTROL : public TUI_LABEL_CONTROL {
  void Paint() override;
  EFI_STATUS OnInput(TUI_ACTION& action) override;
};

class TUI_ACTION_CONTROL : public TUI_LABEL_CONTROL {
  EFI_STATUS OnInput(TUI_ACTION& action) override;
  EFI_STATUS OnTick() override;
};

class TUI_RESET_BUTTON_CONTROL : public TUI_LABEL_CONTROL {
  EFI_STATUS OnInput(TUI_ACTION& action) override;
};
