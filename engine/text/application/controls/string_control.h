#pragma once

#include "engine/text/application/controls/form_control.h"

// A STRING question, edited in a pop-up. EFI_ABORTED when the text's length or the driver refuses it.
class TUI_STRING_CONTROL : public TUI_FORM_CONTROL {
 public:
  UINTN GetControlHeight(const TuiFrameSpan& frame) override;

 private:
  void Paint() override;
  EFI_STATUS OnInput(TUI_ACTION& action) override;

  // Esc gives the text as it was.
  std::u16string EditInPopup() const;
};
