#include "engine/text/application/controls/text_control.h"

#include <algorithm>

#include "engine/core/console_strings.h"
#include "engine/text/screen/drawing.h"

std::u16string TUI_TEXT_CONTROL::SecondText() const {
  const UINT16 id = IfrGetTextTwoId(Record.Opcode);
  return id != 0 ? GetConsoleString(Record.Handle, id) : u"";
}

UINTN TUI_TEXT_CONTROL::GetControlHeight(const TuiFrameSpan& frame) {
  return std::max(TUI_FORM_CONTROL::GetControlHeight(frame), RowsFor(SecondText(), SecondWidth()));
}

void TUI_TEXT_CONTROL::Paint() {
  const UINT8 attribute = kInkDarkGrey | mColors.PagePaper;
  constexpr std::u16string_view kRulePrompt = u":--:";  // how the board's forms ask for a dividing line
  if (Prompt() == kRulePrompt) return ScreenDrawString(Column, Row, std::u16string(Width, kBoxHorizontal), attribute);
  PaintPrompt(attribute);
  PaintValue(SecondText(), SecondWidth(), attribute);
}
