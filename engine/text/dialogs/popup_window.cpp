#include "engine/text/dialogs/popup_window.h"

#include <algorithm>

#include "engine/text/dialogs/color_scheme.h"
#include "engine/text/screen/color_escapes.h"
#include "engine/text/screen/drawing.h"
#include "engine/text/screen/screen.h"
#include "engine/text/screen/text_layout.h"

namespace {

// What a window that is too wide for the screen leaves free.
constexpr UINTN kScreenMargin = 10;

}  // namespace

TUI_POPUP_WINDOW::TUI_POPUP_WINDOW() {
  const TUI_COLOR_SCHEME colors = TuiColorScheme();
  SetAttributes(colors.PopupInk, colors.PopupPaper);
}

EFI_STATUS TUI_POPUP_WINDOW::SetFocus(bool focus) {
  Focused = focus;
  return EFI_SUCCESS;
}

UINTN TUI_POPUP_WINDOW::TitleRows() const { return WindowStyle == Style::Boxed && !Title.empty() ? 2 : 0; }

void TUI_POPUP_WINDOW::Center() {
  if (Width > gScreenColumns) Width = gScreenColumns - kScreenMargin;
  Height = std::min(Height, gScreenRows);
  SetPosition((gScreenColumns - Width) / 2, std::max((gScreenRows - Height) / 2, TitleRows()));
}

EFI_STATUS TUI_POPUP_WINDOW::Draw() {
  Center();
  if (WindowStyle == Style::Plain) {
    DrawPlain();
  } else {
    DrawBoxed();
  }
  return EFI_SUCCESS;
}

void TUI_POPUP_WINDOW::DrawPlain() const {
  ScreenDrawWindow(Column, Row, Width, Height, Attribute(), /*border=*/true, /*shadow=*/true);
  DrawTitle(Row);
  ScreenMarkDirtyRows(Row, Row + Height);
}

void TUI_POPUP_WINDOW::DrawBoxed() const {
  const auto footer = TextSplitLines(Footer);
  const UINTN footerRows = FooterRows();
  const UINTN top = Row - TitleRows();
  const UINTN rows = TitleRows() + Height + footerRows;

  ScreenFillRect(Column, top, Width, rows, Attribute());
  ScreenDrawBox(Column, top, Width, rows);
  // The rules that close off the title and the footer join the sides.
  if (TitleRows() != 0) ScreenDrawSeparator(Column, Row, Width);
  if (!footer.empty()) ScreenDrawSeparator(Column, Row + Height - 1, Width);
  DrawTitle(Row - 1);
  for (UINTN line = 0; line < footer.size(); ++line) {
    DrawCaption(TextEllipsize(footer[line], Width - 2), Row + Height + line);
  }
  ScreenMarkDirtyRows(top, top + rows - 1);
}

UINTN TUI_POPUP_WINDOW::FooterRows() const {
  const UINTN lines = TextSplitLines(Footer).size();
  return lines == 0 ? 0 : lines + 1;
}

std::u16string TUI_POPUP_WINDOW::ShownTitle() const {
  const IfrOp opcode = Record.Opcode.Code();
  const bool colorless = Record.Kind == CONTROL_KIND_ONE_OF || opcode == IfrOp::String || opcode == IfrOp::Ref;
  return colorless ? TextStripAnsiEscapes(Title) : Title;
}

bool TUI_POPUP_WINDOW::TitleWraps() const {
  const IfrOp opcode = Record.Opcode.Code();
  return opcode == IfrOp::Password || opcode == IfrOp::String;
}

UINTN TUI_POPUP_WINDOW::WrappedTitleRows(UINTN width) const {
  if (!TitleWraps() || Title.empty() || width < 4) return 1;
  return std::max<UINTN>(TextWrapForDrawing(ShownTitle(), width - 3).size(), 1);
}

void TUI_POPUP_WINDOW::DrawTitle(UINTN row) const {
  if (Title.empty()) return;
  if (TitleWraps()) {
    ScreenDrawWrapped(Column + 2, row, Width - 3, WrappedTitleRows(Width), ShownTitle(), kKeepAttribute);
  } else {
    DrawCaption(ShownTitle(), row);
  }
}

void TUI_POPUP_WINDOW::DrawCaption(std::u16string_view text, UINTN row) const {
  // The corners stay in view.
  const bool fits = TextCells(text) + 4 <= Width;
  const std::u16string caption = u" " + (fits ? std::u16string(text) : TextEllipsize(text, Width - 4)) + u" ";
  ScreenDrawAligned(0, gScreenColumns, row, TEXT_ALIGN_CENTER, caption, kKeepAttribute);
}
