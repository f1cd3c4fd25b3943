#include "engine/text/dialogs/text_area.h"

#include <algorithm>

#include "engine/core/console_strings.h"
#include "engine/core/forms/conditions.h"
#include "engine/text/dialogs/color_scheme.h"
#include "engine/text/screen/screen.h"
#include "engine/text/screen/text_layout.h"

TUI_TEXT_AREA::TUI_TEXT_AREA() { Background = TuiColorScheme().PagePaper; }

EFI_STATUS TUI_TEXT_AREA::Initialize(const SETUP_CONTROL_RECORD& record) {
  RETURN_IF_ERROR(TUI_CONTROL::Initialize(record));
  if (Record.Prompt == 0) Record.Prompt = IfrGetTitleId(record.Opcode);
  mRefreshCounter = Record.RefreshValue();
  return EFI_SUCCESS;
}

void TUI_TEXT_AREA::SetText(EFI_HII_HANDLE handle, UINT16 stringId) {
  if (Record.Handle != handle || Record.Prompt != stringId) mScrollOffset = 0;
  Record.Handle = handle;
  Record.Prompt = stringId;
}

EFI_STATUS TUI_TEXT_AREA::SetScrollMode(TEXT_ALIGN alignment) {
  if (alignment > TEXT_ALIGN_RIGHT) return EFI_INVALID_PARAMETER;
  mAlignment = alignment;
  return EFI_SUCCESS;
}

std::u16string TUI_TEXT_AREA::Text() const { return GetConsoleString(Record.Handle, Record.Prompt); }

UINTN TUI_TEXT_AREA::LineCount() const { return TextWrapToWidth(Text(), Width).size(); }

UINTN TUI_TEXT_AREA::GetControlHeight(const TuiFrameSpan& frame) {
  Width = frame.ControlWidth();
  return std::max<UINTN>(LineCount(), 1);
}

EFI_STATUS TUI_TEXT_AREA::Draw() {
  const CONDITION_CLASS condition = Record.Opcode ? ControlEvaluateCondition(Record) : CONDITION_NONE;
  if (condition != CONDITION_NONE && condition != CONDITION_GRAYOUT) return EFI_UNSUPPORTED;
  const UINT8 attribute = (condition == CONDITION_GRAYOUT ? kInkDarkGrey : Foreground) | Background;

  const auto lines = TextWrapForDrawing(Text(), Width);
  const bool inHelp = FrameType == FRAME_TYPE_HELP;
  const bool scrolls = inHelp && lines.size() > Height;
  mScrollOffset = scrolls ? std::min<UINTN>(mScrollOffset, lines.size() - Height) : 0;

  // The help frame keeps the column on its right for text that scrolls.
  const std::u16string blank(inHelp && !scrolls ? Width + 1 : Width, u' ');
  for (UINTN row = 0; row < Height; ++row) ScreenDrawString(Column, Row + row, blank, attribute);

  const UINTN shown = scrolls || ClipsToHeight ? std::min<UINTN>(lines.size(), Height) : lines.size();
  for (UINTN row = 0; row < shown; ++row) {
    ScreenDrawAligned(Column, Column + Width, Row + row, mAlignment, lines[mScrollOffset + row], attribute);
  }
  MarkDirty();
  if (scrolls) ScreenFlush();
  return EFI_SUCCESS;
}

EFI_STATUS TUI_TEXT_AREA::HandleAction(TUI_ACTION& action) {
  if (action.Kind == TUI_KIND_TIMER && mRefreshCounter != 0 && --mRefreshCounter == 0) {
    mRefreshCounter = Record.RefreshValue();
    return EFI_SUCCESS;
  }
  if (action.Kind != TUI_KIND_KEY || FrameType != FRAME_TYPE_HELP) return EFI_UNSUPPORTED;
  switch (action.Code()) {
    case TUI_ACT_HELP_UP: mScrollOffset -= std::min<UINTN>(mScrollOffset, 1); break;
    case TUI_ACT_HELP_DOWN: ++mScrollOffset; break;
    default: return EFI_UNSUPPORTED;
  }
  Ignore(Draw());
  // The letters stay available to whoever else wants them.
  return EFI_UNSUPPORTED;
}
