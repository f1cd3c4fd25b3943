#include "engine/text/security/password_control.h"

#include "engine/core/console_strings.h"
#include "engine/core/forms/callbacks.h"
#include "engine/core/forms/conditions.h"
#include "engine/core/hii_strings.h"
#include "engine/core/variables/save.h"
#include "engine/text/dialogs/color_scheme.h"
#include "engine/text/dialogs/message_box.h"
#include "engine/text/dialogs/popup_edit.h"
#include "engine/text/security/hdd_security_page.h"
#include "engine/text/security/password_store.h"

namespace {

std::nullopt_t Refuse(const SETUP_MESSAGE& reason) {
  TuiMessageBoxRun(reason, MessageBoxType::Ok);
  return std::nullopt;
}

}  // namespace

EFI_STATUS TUI_PASSWORD_CONTROL::Initialize(const SETUP_CONTROL_RECORD& record) {
  RETURN_IF_ERROR(TUI_CONTROL::Initialize(record));
  const TUI_COLOR_SCHEME colors = TuiColorScheme();
  SetAttributes(colors.ControlInk, colors.ControlPaper);
  mFocusedAttribute = colors.FocusedInk | colors.FocusedPaper;
  return EFI_SUCCESS;
}

EFI_STATUS TUI_PASSWORD_CONTROL::Draw() {
  const CONDITION_CLASS condition = ControlEvaluateCondition(Record);
  if (condition != CONDITION_NONE && condition != CONDITION_GRAYOUT) return EFI_UNSUPPORTED;
  UINT8 attribute = Focused ? mFocusedAttribute : Attribute();
  if (condition == CONDITION_GRAYOUT) attribute = kInkDarkGrey | Background;
  DrawPrompt(GetConsoleString(Record.Handle, Record.Prompt), Width, attribute);
  MarkDirty();
  return EFI_SUCCESS;
}

EFI_STATUS TUI_PASSWORD_CONTROL::HandleAction(TUI_ACTION& action) {
  if (Record.IsReadOnly() || CodeFor(action) != TUI_ACT_SELECT) return EFI_UNSUPPORTED;
  RunDialog();
  return EFI_SUCCESS;
}

bool TUI_PASSWORD_CONTROL::HasPassword() const {
  return IsForDrive() ? !EFI_ERROR(HddPasswordCheck(Record, {}, /*verify=*/false)) : PasswordControlIsSet(Record);
}

std::optional<SecretText> TUI_PASSWORD_CONTROL::Prompt(UINT16 titleId) const {
  SETUP_CONTROL_RECORD titled = Record;
  titled.Handle = gSetupHiiHandle;
  titled.Prompt = titleId;
  TUI_POPUP_EDIT edit;
  edit.SetMasked(true);
  if (EFI_ERROR(edit.Initialize(titled))) return std::nullopt;
  std::optional<SecretText> text = edit.Run();
  if (text && (IsForDrive() || Record.Variable == SETUP_VAR_PASSWORDS))
    PasswordUpperCase({text->Data(), text->Capacity()});
  return text;
}

bool TUI_PASSWORD_CONTROL::AskCurrentPassword() const {
  const std::optional<SecretText> current = Prompt(kStrEnterCurrentPassword);
  if (!current) return false;
  if (PasswordControlMatches(Record, current->View())) return true;
  Refuse(MSG_INVALID_PASSWORD);
  return false;
}

std::optional<SecretText> TUI_PASSWORD_CONTROL::AskNewPassword() const {
  std::optional<SecretText> text = Prompt(kStrCreateNewPassword);
  while (text && text->View().empty() && !IsForDrive()) {
    if (!HasPassword()) return Refuse(MSG_INVALID_PASSWORD);
    if (TuiMessageBoxRun(MSG_CLEAR_OLD_PASSWORD, MessageBoxType::YesNo) == kAcceptButton) return text;
    text = Prompt(kStrCreateNewPassword);
  }
  if (!text) return std::nullopt;
  if (!text->View().empty() && text->View().size() < IfrGetMinimum(Record.Opcode))
    return Refuse(MSG_INVALID_INPUT_RANGE);

  const std::optional<SecretText> confirmation = Prompt(kStrConfirmNewPassword);
  if (!confirmation) return std::nullopt;
  if (confirmation->View() != text->View()) return Refuse(MSG_INVALID_PASSWORD);
  return text;
}

void TUI_PASSWORD_CONTROL::RunDialog() {
  if (HasPassword() && !AskCurrentPassword()) return;
  const std::optional<SecretText> text = AskNewPassword();
  if (!text) return;

  // The driver's callback may rebuild the page, and this control with it.
  const SETUP_CONTROL_RECORD question = Record;
  ControlBackupValue(&question);
  ControlBackupString(question, text->View());
  Report(TUI_REQUEST_STORE_PASSWORD{text->View()});
  HddSecurityRefreshPage();
  if (question.IsInteractive()) Ignore(ControlInvokeCallback(question, CallbackRequest::Changing));
}

void ControlRequestStorePassword(const SETUP_CONTROL_RECORD& question, const TUI_CONTROL_REQUEST& request) {
  const auto* store = std::get_if<TUI_REQUEST_STORE_PASSWORD>(&request);
  if (!store || question.Variable >= gSetupVariableList.size()) return;
  const EFI_STATUS status = PasswordControlStore(question, store->Text);
  if (status == EFI_DEVICE_ERROR) Refuse({kStrError, kStrHddPasswordRefused});
  if (!EFI_ERROR(status) && question.NeedsReset()) gResetPending = true;
}
