#include "engine/text/application/controls/edit_control.h"

#include <algorithm>

#include "engine/core/forms/questions.h"
#include "engine/text/screen/drawing.h"

EFI_STATUS TUI_EDIT_CONTROL::Initialize(const SETUP_CONTROL_RECORD& record) {
  RETURN_IF_ERROR(TUI_FORM_CONTROL::Initialize(record));
  mText = ControlReadText(Record);
  return EFI_SUCCESS;
}

EFI_STATUS TUI_EDIT_CONTROL::SetFocus(bool focus) {
  if (!focus) PopupOpen = false;
  return SetFocusChecked(focus);
}

void TUI_EDIT_CONTROL::Paint() {
  PaintPrompt(PromptAttribute());
  std::u16string field = Record.Opcode.Code() == IfrOp::Password ? std::u16string(mText.size(), u'*') : mText;
  const UINTN visibleWidth = std::min(Length(), ValueWidth() - 2);
  field.erase(0, field.size() - std::min<size_t>(field.size(), visibleWidth));
  field.resize(visibleWidth, u' ');
  const UINT8 focused = (PopupOpen ? mColors.FieldInk : mColors.FocusedInk) | mColors.FieldPaper;
  ScreenDrawString(ValueColumn(), Row, field, Focused ? focused : ValueAttribute(false));
}

EFI_STATUS TUI_EDIT_CONTROL::OnInput(TUI_ACTION& action) {
  if (action.Kind != TUI_KIND_KEY) return EFI_UNSUPPORTED;
  switch (action.Code()) {
    case TUI_ACT_LEFT:
    case TUI_ACT_RIGHT: return PopupOpen ? EFI_SUCCESS : EFI_UNSUPPORTED;
    case TUI_ACT_UP:
    case TUI_ACT_DOWN:
    case TUI_ACT_ABORT: return AbandonEntry();
    case TUI_ACT_SELECT: return Accept();
    case TUI_ACT_BACKSPACE:
      if (mText.empty()) return EFI_UNSUPPORTED;
      OpenEntry();
      mText.pop_back();
      return Draw();
    default: return Type(action);
  }
}

void TUI_EDIT_CONTROL::OpenEntry() {
  if (!PopupOpen) mSavedText = mText;
  PopupOpen = true;
}

EFI_STATUS TUI_EDIT_CONTROL::AbandonEntry() {
  if (!PopupOpen) return EFI_UNSUPPORTED;
  mText = mSavedText;
  PopupOpen = false;
  return Draw();
}

EFI_STATUS TUI_EDIT_CONTROL::Accept() {
  std::u16string field = mText;
  field.resize(Record.Width);
  const Bytes value = ElementBytes(std::u16string_view(field)).first(Record.Width);
  Report(TUI_REQUEST_STORE_VALUE{Record.Variable, Record.Offset, value});
  PopupOpen = false;
  return Draw();
}

// The first character replaces the text.
EFI_STATUS TUI_EDIT_CONTROL::Type(const TUI_ACTION& key) {
  if (key.Key.Key.ScanCode != SCAN_NULL || Record.Kind != CONTROL_KIND_NUMERIC) return EFI_UNSUPPORTED;
  if (!PopupOpen) {
    OpenEntry();
    mText.clear();
  } else if (mText.size() >= Length()) {
    return EFI_UNSUPPORTED;
  }
  mText += key.Character();
  return Draw();
}
