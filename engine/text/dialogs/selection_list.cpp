#include "engine/text/dialogs/selection_list.h"

#include <algorithm>

#include "engine/core/console_strings.h"
#include "engine/core/forms/questions.h"
#include "engine/text/screen/drawing.h"
#include "engine/text/screen/text_layout.h"

namespace {

// The rows that even the longest list leaves free, for its title and footer.
constexpr UINTN kFreeRows = 10;
// Its borders and three rows, when a tall footer leaves less.
constexpr UINTN kFewestRows = 5;

}  // namespace

TUI_SELECTION_LIST::~TUI_SELECTION_LIST() { ScreenRestore(std::move(mSavedScreen)); }

EFI_STATUS TUI_SELECTION_LIST::Initialize(const SETUP_CONTROL_RECORD& record) {
  RETURN_IF_ERROR(TUI_POPUP_WINDOW::Initialize(record));
  const CONTROL_OPTION_LIST list = IfrGetOptionList(record);
  if (list.Options.empty()) return EFI_NOT_FOUND;
  mRowStrings = list.Handle;
  Rows.assign(list.Options.size(), {});
  for (UINTN index = 0; index < Rows.size(); ++index) Rows[index].Text = list.Options[index].Text;
  LayOut(record.Prompt);
  return EFI_SUCCESS;
}

void TUI_SELECTION_LIST::SetList(const TUI_LIST_SETUP& setup) {
  if (mSavedScreen) {
    *gScreenActive = *mSavedScreen;
    ScreenMarkAllDirty();
  }
  WindowStyle = Style::Boxed;
  Record.Handle = mRowStrings = setup.Handle;
  Rows = setup.Rows;
  if (setup.Footer != 0) Footer = GetConsoleString(setup.Handle, setup.Footer);
  LayOut(setup.Title);
}

void TUI_SELECTION_LIST::LayOut(UINT16 titleId) {
  UINTN content = 0;
  for (const POST_MENU_ITEM& row : Rows) {
    if (!MenuItemIsHidden(row)) content = std::max(content, HiiGetStringColumns(mRowStrings, row.Text));
  }
  content = std::min(content, gScreenColumns - 6);
  if (titleId != 0) {
    Title = TextFit(GetConsoleString(Record.Handle, titleId), gScreenColumns - 9);
    content = std::max(content, TextCells(Title) + 7);
  }
  if (!Footer.empty()) content = std::max(content, TextWidestLine(Footer) + 4);

  Height = std::min(VisibleCount() + 2, gScreenRows - kFreeRows);
  // Centred, it would push a footer of more lines than the free rows hold down to the last row, which no fill
  // reaches, or off the screen.
  while (Height > kFewestRows && (gScreenRows - Height) / 2 + Height + FooterRows() >= gScreenRows) --Height;
  Width = content + (Scrolls() ? 5 : 4);
  Current = 0;
  mFirstShown = 0;
  if (!mSavedScreen) mSavedScreen = ScreenSave();
}

UINTN TUI_SELECTION_LIST::VisibleCount() const {
  return static_cast<UINTN>(std::ranges::find_if(Rows, MenuItemIsHidden) - Rows.begin());
}

bool TUI_SELECTION_LIST::IsSeparator(UINTN index) const {
  return IsMenu() && Rows[index].Text == POST_MENU_ITEM::kSeparatorText;
}

bool TUI_SELECTION_LIST::IsSelectable(UINTN index) const {
  return index < Rows.size() && !MenuItemIsHidden(Rows[index]) && Rows[index].Kind != POST_MENU_ITEM_KIND::Disabled &&
         !IsSeparator(index);
}

void TUI_SELECTION_LIST::Step(bool down) {
  const UINTN count = VisibleCount();
  for (UINTN distance = 1; distance <= count; ++distance) {
    const UINTN index = (Current + (down ? distance : count - distance)) % count;
    if (!IsSelectable(index)) continue;
    Current = static_cast<UINT16>(index);
    return;
  }
}

EFI_STATUS TUI_SELECTION_LIST::Draw() {
  RETURN_IF_ERROR(TUI_POPUP_WINDOW::Draw());
  if (Scrolls()) {
    ScrollToCurrent();
    DrawScrollBar();
  }
  const UINTN end = std::min(mFirstShown + ShownCount(), VisibleCount());
  for (UINTN index = mFirstShown; index < end; ++index) DrawRow(index, Row + 1 + index - mFirstShown);
  return EFI_SUCCESS;
}

// A step scrolls by one row. A jump brings the entry to the top, as far as the end of the list allows.
void TUI_SELECTION_LIST::ScrollToCurrent() {
  const UINTN pastShown = mFirstShown + ShownCount();
  if (Current < mFirstShown || (Current > pastShown && Current + ShownCount() <= VisibleCount())) {
    mFirstShown = Current;
  } else if (Current >= pastShown) {
    mFirstShown = Current + 1 - ShownCount();
  }
}

void TUI_SELECTION_LIST::DrawScrollBar() const {
  const UINTN shown = ShownCount();
  const UINTN track = shown - 2;
  const UINTN thumbStart = std::min(shown * mFirstShown / VisibleCount(), track - 1);
  const UINTN thumbEnd = std::max(shown * (mFirstShown + shown - 1) / VisibleCount(), thumbStart + 1);
  const auto draw = [&](UINTN row, CHAR16 glyph) {
    ScreenDrawString(Column + Width - 2, row, {&glyph, 1}, Attribute());
  };
  draw(Row + 1, kTriangleUp);
  for (UINTN cell = 0; cell < track; ++cell) {
    draw(Row + 2 + cell, cell >= thumbStart && cell < thumbEnd ? kFullBlock : kLightShade);
  }
  draw(Row + shown, kTriangleDown);
}

void TUI_SELECTION_LIST::DrawRow(UINTN index, UINTN row) const {
  if (IsSeparator(index)) {
    if (!Scrolls()) return ScreenDrawSeparator(Column, row, Width);
    return ScreenDrawString(Column, row, kBoxTeeRight + std::u16string(Width - 4, kBoxHorizontal), kKeepAttribute);
  }
  UINT8 attribute = index == Current ? kHighlightAttribute : Attribute();
  if (Rows[index].Kind == POST_MENU_ITEM_KIND::Disabled) attribute = kInkLightGrey | Background;
  const std::u16string text = GetConsoleString(mRowStrings, Rows[index].Text);
  ScreenDrawString(Column + 2, row, TextFit(text, Width - (Scrolls() ? 5 : 4)), attribute);
}

EFI_STATUS TUI_SELECTION_LIST::HandleAction(TUI_ACTION& action) {
  if (action.Kind == TUI_KIND_TIMER || action.Kind == TUI_KIND_MOUSE) return EFI_UNSUPPORTED;
  if (action.Kind != TUI_KIND_KEY) return EFI_SUCCESS;
  const TUI_ACTION_CODE code = action.Code();
  const UINTN page = ShownCount() - 1;
  if (code == TUI_ACT_UP || code == TUI_ACT_DOWN) {
    Step(code == TUI_ACT_DOWN);
  } else if (code == TUI_ACT_SELECT) {
    if (IsSelectable(Current)) Report(TUI_REQUEST_CHOICE{Current});
  } else if (code == TUI_ACT_ABORT) {
    Report(TUI_REQUEST_CANCEL{});
  } else if (IsMenu()) {
    ChooseByHotKey(action);
  } else if (code == TUI_ACT_PAGE_UP) {
    Current = static_cast<UINT16>(Current - std::min<UINTN>(Current, page));
  } else if (code == TUI_ACT_PAGE_DOWN) {
    Current = static_cast<UINT16>(std::min<UINTN>(Current + page, Rows.size() - 1));
  }
  return EFI_SUCCESS;
}

void TUI_SELECTION_LIST::ChooseByHotKey(const TUI_ACTION& key) {
  for (UINTN distance = 0; distance < Rows.size(); ++distance) {
    const auto index = static_cast<UINT16>((Current + distance) % Rows.size());
    const bool hidden = Rows[index].Kind == POST_MENU_ITEM_KIND::Hidden;
    if (!(hidden || IsSelectable(index)) || !key.Matches(Rows[index].Key)) continue;
    if (!hidden) Current = index;
    return Report(TUI_REQUEST_CHOICE{index});
  }
}
