#include "engine/text/application/controls/form_control.h"

#include <algorithm>

#include "engine/core/console_strings.h"
#include "engine/core/forms/callbacks.h"
#include "engine/core/forms/conditions.h"
#include "engine/core/forms/questions.h"
#include "engine/text/application/application.h"
#include "engine/text/screen/text_layout.h"

EFI_STATUS TUI_FORM_CONTROL::Initialize(const SETUP_CONTROL_RECORD& record) {
  RETURN_IF_ERROR(TUI_CONTROL::Initialize(record));
  mRefreshCounter = Record.RefreshValue();
  return EFI_SUCCESS;
}

EFI_STATUS TUI_FORM_CONTROL::Draw() {
  const CONDITION_CLASS condition = ControlEvaluateCondition(Record);
  mGrayed = condition == CONDITION_GRAYOUT;
  if (condition != CONDITION_NONE && !mGrayed) return EFI_UNSUPPORTED;
  Paint();
  MarkDirty();
  return EFI_SUCCESS;
}

EFI_STATUS TUI_FORM_CONTROL::HandleAction(TUI_ACTION& action) {
  if (action.Kind == TUI_KIND_TIMER) return OnTick();
  return action.Kind == TUI_KIND_NONE || Record.IsReadOnly() ? EFI_UNSUPPORTED : OnInput(action);
}

UINTN TUI_FORM_CONTROL::GetControlHeight(const TuiFrameSpan& frame) {
  return RowsFor(Prompt(), gTuiPromptColumnWidth - frame.Left - gTuiPromptInset);
}

EFI_STATUS TUI_FORM_CONTROL::OnTick() {
  if (PopupOpen || (gTuiApplication && gTuiApplication->CurrentPage().HasOpenPopup())) return EFI_UNSUPPORTED;
  return RefreshIsDue() ? ControlLoadValue(Record) : EFI_UNSUPPORTED;
}

bool TUI_FORM_CONTROL::RefreshIsDue() {
  if (mRefreshCounter == 0 || --mRefreshCounter != 0) return false;
  mRefreshCounter = Record.RefreshValue();
  return true;
}

EFI_STATUS TUI_FORM_CONTROL::Store(Bytes value) {
  ControlBackupValue(&Record);
  Report(TUI_REQUEST_STORE_VALUE{Record.Variable, Record.Offset, value});
  return Record.IsInteractive() ? ControlInvokeCallback(Record, CallbackRequest::Changing) : EFI_SUCCESS;
}

EFI_STATUS TUI_FORM_CONTROL::StoreNumber(UINT64 value) {
  return Store(BytesOf(value).first(std::min<size_t>(Record.Width, sizeof(value))));
}

std::u16string TUI_FORM_CONTROL::Prompt() const { return GetConsoleString(Record.Handle, Record.Prompt); }

UINTN TUI_FORM_CONTROL::ValueColumn() const { return Column + gTuiPromptColumnWidth; }

UINTN TUI_FORM_CONTROL::ValueWidth() const { return Width - gTuiPromptColumnWidth; }

UINTN TUI_FORM_CONTROL::RowsFor(std::u16string_view text, UINTN width) {
  return std::max<UINTN>(TextWrapForDrawing(text, width).size(), 1);
}

UINT8 TUI_FORM_CONTROL::Plain(UINT8 ink) const { return (mGrayed ? kInkDarkGrey : ink) | mColors.ControlPaper; }

UINT8 TUI_FORM_CONTROL::ValueAttribute(bool highlighted) const {
  return highlighted ? mColors.FocusedInk | mColors.FocusedPaper : Plain(mColors.ControlInk);
}

void TUI_FORM_CONTROL::PaintPrompt(UINT8 attribute) const {
  DrawPrompt(Prompt(), gTuiPromptColumnWidth - Column, attribute);
}

void TUI_FORM_CONTROL::PaintValue(std::u16string_view text, UINTN width, UINT8 attribute) const {
  if (Height > 1) return ScreenDrawWrapped(ValueColumn(), Row, width, Height, text, attribute);
  ScreenDrawString(ValueColumn(), Row, TextEllipsize(text, width), attribute);
}
