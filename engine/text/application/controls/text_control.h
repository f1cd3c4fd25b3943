#pragma once

#include "engine/text/application/controls/form_control.h"

// A TEXT statement: two texts side by side, which never take the focus.
class TUI_TEXT_CONTROL : public TUI_FORM_CONTROL {
 public:
  EFI_STATUS SetFocus(bool) override { return EFI_UNSUPPORTED; }
  UINTN GetControlHeight(const TuiFrameSpan& frame) override;

 private:
  void Paint() override;
  EFI_STATUS OnTick() override { return RefreshIsDue() ? EFI_SUCCESS : EFI_UNSUPPORTED; }

  std::u16string SecondText() const;
  UINTN SecondWidth() const { return ValueWidth() + Column - 2; }
};
