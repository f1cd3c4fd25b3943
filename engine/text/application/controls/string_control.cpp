#include "engine/text/application/controls/string_control.h"

#include <algorithm>

#include "engine/core/forms/questions.h"
#include "engine/text/dialogs/message_box.h"
#include "engine/text/dialogs/popup_edit.h"

UINTN TUI_STRING_CONTROL::GetControlHeight(const TuiFrameSpan& frame) {
  return std::max(TUI_FORM_CONTROL::GetControlHeight(frame), RowsFor(ControlReadText(Record), ValueWidth()));
}

void TUI_STRING_CONTROL::Paint() {
  const std::u16string value = ControlReadText(Record);
  PaintPrompt(Focused && value.empty() ? ValueAttribute(true) : PromptAttribute());
  PaintValue(value, ValueWidth(), Focused ? ValueAttribute(true) : PromptAttribute());
}

std::u16string TUI_STRING_CONTROL::EditInPopup() const {
  std::u16string old = ControlReadText(Record);
  TUI_POPUP_EDIT edit;
  if (EFI_ERROR(edit.Initialize(Record))) return old;
  edit.SetText(old);
  const std::optional<SecretText> typed = edit.Run();
  return typed ? std::u16string(typed->View()) : old;
}

EFI_STATUS TUI_STRING_CONTROL::OnInput(TUI_ACTION& action) {
  if (CodeFor(action) != TUI_ACT_SELECT) return EFI_UNSUPPORTED;
  std::u16string text = EditInPopup();
  if (text.size() < IfrGetMinimum(Record.Opcode) || text.size() > IfrGetMaximum(Record.Opcode)) {
    TuiMessageBoxRun(MSG_INVALID_INPUT_RANGE, MessageBoxType::Ok);
    return EFI_ABORTED;
  }
  text.resize(Record.Width / sizeof(CHAR16));
  return EFI_ERROR(Store(ElementBytes(std::u16string_view(text)))) ? EFI_ABORTED : EFI_SUCCESS;
}
