#include "engine/text/dialogs/control.h"

#include <algorithm>

#include "engine/core/console_strings.h"
#include "engine/core/forms/conditions.h"
#include "engine/text/screen/drawing.h"
#include "engine/text/screen/screen.h"
#include "engine/text/screen/text_layout.h"

EFI_STATUS TUI_CONTROL::Initialize(const SETUP_CONTROL_RECORD& record) {
  if (!record.Opcode || !record.IsValid()) return EFI_UNSUPPORTED;
  Record = record;
  return EFI_SUCCESS;
}

void TUI_CONTROL::SetDimensions(UINTN width, UINTN height) {
  Width = width;
  Height = height;
}

void TUI_CONTROL::SetPosition(UINTN column, UINTN row) {
  Column = column;
  Row = row;
}

void TUI_CONTROL::SetAttributes(UINT8 foreground, UINT8 background) {
  if (foreground != 0) Foreground = foreground;
  if (background != 0) Background = background;
}

bool TUI_CONTROL::Contains(const MOUSE_ACTION_DATA& mouse) const {
  return mouse.Row >= Row && mouse.Row < Row + Height && mouse.Column >= Column && mouse.Column < Column + Width;
}

EFI_STATUS TUI_CONTROL::SetFocusChecked(bool focus) {
  if (focus && ControlEvaluateCondition(Record) != CONDITION_NONE) return EFI_UNSUPPORTED;
  Focused = focus;
  return EFI_SUCCESS;
}

UINTN TUI_CONTROL::PromptHeight(const TuiFrameSpan& frame) const {
  const std::u16string prompt = GetConsoleString(Record.Handle, Record.Prompt);
  return std::max<UINTN>(TextWrapToWidth(prompt, frame.ControlWidth()).size(), 1);
}

TUI_ACTION_CODE TUI_CONTROL::CodeFor(const TUI_ACTION& action) const {
  return action.Kind == TUI_KIND_MOUSE && !Contains(action.Mouse) ? TUI_ACT_NONE : action.Code();
}

void TUI_CONTROL::DrawPrompt(std::u16string_view prompt, UINTN width, UINT8 attribute) const {
  if (Height > 1) {
    ScreenDrawWrapped(Column, Row, width, Height, prompt, attribute);
  } else {
    ScreenDrawString(Column, Row, TextFit(prompt, width), attribute);
  }
}

void TUI_CONTROL::MarkDirty() const { ScreenMarkDirtyRows(Row, Row + std::max<UINTN>(Height, 1) - 1); }
