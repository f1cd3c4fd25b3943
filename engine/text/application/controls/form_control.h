#pragma once

#include <string>

#include "engine/text/dialogs/color_scheme.h"
#include "engine/text/dialogs/control.h"

// What the controls of a page share: they follow their conditions, count down to their refresh, and most show a prompt
// on the left and a value on the right. The value lives in the variable cache and is read at every Draw.
class TUI_FORM_CONTROL : public TUI_CONTROL {
 public:
  EFI_STATUS Initialize(const SETUP_CONTROL_RECORD& record) override;
  EFI_STATUS Draw() override;
  EFI_STATUS HandleAction(TUI_ACTION& action) override;
  EFI_STATUS SetFocus(bool focus) override { return SetFocusChecked(focus); }
  UINTN GetControlHeight(const TuiFrameSpan& frame) override;

 protected:
  // Only while no condition hides the control.
  virtual void Paint() = 0;
  // A key or mouse action, unless the control is read-only.
  virtual EFI_STATUS OnInput(TUI_ACTION&) { return EFI_UNSUPPORTED; }
  // Reloads the value when its refresh is due, but never under an open pop-up or entry.
  virtual EFI_STATUS OnTick();
  // Counts one tick.
  bool RefreshIsDue();

  // Hands the value to the owner, and then to the driver of an interactive question, whose answer is returned.
  EFI_STATUS Store(Bytes value);
  EFI_STATUS StoreNumber(UINT64 value);

  std::u16string Prompt() const;
  UINTN ValueColumn() const;
  UINTN ValueWidth() const;
  static UINTN RowsFor(std::u16string_view text, UINTN width);

  // The ink on the control's paper, or grey when the control is.
  UINT8 Plain(UINT8 ink) const;
  UINT8 PromptAttribute() const { return Plain(Focused ? mColors.FocusedPromptInk : mColors.PromptInk); }
  UINT8 ValueAttribute(bool highlighted) const;
  void PaintPrompt(UINT8 attribute) const;
  void PaintValue(std::u16string_view text, UINTN width, UINT8 attribute) const;

  const TUI_COLOR_SCHEME mColors = TuiColorScheme();
  UINT8 mRefreshCounter = 0;
  bool mGrayed = false;
};
