#pragma once

#include <optional>

#include "base/secret_text.h"
#include "engine/text/dialogs/control.h"

// A password question in the text application. Enter asks for the current password, the new one and its confirmation,
// and then reports TUI_REQUEST_STORE_PASSWORD.
class TUI_PASSWORD_CONTROL : public TUI_CONTROL {
 public:
  EFI_STATUS Initialize(const SETUP_CONTROL_RECORD& record) override;
  EFI_STATUS Draw() override;
  EFI_STATUS HandleAction(TUI_ACTION& action) override;
  EFI_STATUS SetFocus(bool focus) override { return SetFocusChecked(focus); }
  UINTN GetControlHeight(const TuiFrameSpan& frame) override { return PromptHeight(frame); }

 private:
  bool IsForDrive() const { return Record.Variable == SETUP_VAR_HDD_SECURITY; }
  bool HasPassword() const;

  // Each gives nothing, or false, when the user cancelled or was refused.
  std::optional<SecretText> Prompt(UINT16 titleId) const;
  bool AskCurrentPassword() const;
  std::optional<SecretText> AskNewPassword() const;

  void RunDialog();

  UINT8 mFocusedAttribute = 0;
};

// The control's callback: stores the password, and tells the user when a drive refuses it.
void ControlRequestStorePassword(const SETUP_CONTROL_RECORD& question, const TUI_CONTROL_REQUEST& request);
