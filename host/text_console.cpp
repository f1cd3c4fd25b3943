/*
 * Plays the firmware's text screen in memory, as a grid of characters and a grid of attributes of
 * the same shape. Output handles the control characters and passes the rest to Put, which wraps
 * and scrolls through NextRow. Choose sizes both grids, and Restart and Clear go through it. The
 * cursor stays inside the grid, which Put relies on when it indexes.
 */
#include "host/text_console.h"

#include <algorithm>

#include "base/protocols.h"

namespace host {

using Protocol = EFI_SIMPLE_TEXT_OUTPUT_PROTOCOL;

// Restart runs before the install, so the grids exist when a caller first finds the protocol. The
// table points at mMode inside this object, which must therefore stay at its address.
TextConsole::TextConsole(EFI_HANDLE& console)
    : Protocol{Member<&TextConsole::Restart, Protocol>::Call,    Member<&TextConsole::Output, Protocol>::Call,
               Member<&TextConsole::Test, Protocol>::Call,       Member<&TextConsole::Query, Protocol>::Call,
               Member<&TextConsole::Choose, Protocol>::Call,     Member<&TextConsole::Paint, Protocol>::Call,
               Member<&TextConsole::Clear, Protocol>::Call,      Member<&TextConsole::MoveCursor, Protocol>::Call,
               Member<&TextConsole::ShowCursor, Protocol>::Call, &mMode} {
  Ignore(Restart(false));
  Ignore(InstallProtocol<Protocol>(console, *this));
}

// Rows are searched one by one, so text that wrapped onto the next row is not found.
bool TextConsole::Shows(std::u16string_view text) const {
  return std::ranges::any_of(mRows, [text](const std::u16string& row) { return row.find(text) != row.npos; });
}

EFI_STATUS TextConsole::Restart(BOOLEAN) {
  // Set first, because Choose fills the blank cells with it.
  mMode.Attribute = EFI_LIGHTGRAY;
  return Choose(0);
}

EFI_STATUS TextConsole::Query(UINTN mode, UINTN* columns, UINTN* rows) {
  if (mode != 0 && mode != 2) return EFI_UNSUPPORTED;
  *columns = mode == 0 ? 80 : 100;
  *rows = mode == 0 ? 25 : 31;
  return EFI_SUCCESS;
}

EFI_STATUS TextConsole::Choose(UINTN mode) {
  UINTN columns = 0;
  UINTN rows = 0;
  // A refused mode leaves the screen and the cursor as they were.
  RETURN_IF_ERROR(Query(mode, &columns, &rows));
  mMode.Mode = static_cast<INT32>(mode);
  mRows.assign(rows, std::u16string(columns, u' '));
  mAttributes.assign(rows, std::vector<UINT8>(columns, mMode.Attribute));
  return MoveCursor(0, 0);
}

EFI_STATUS TextConsole::Clear() { return Choose(mMode.Mode); }

EFI_STATUS TextConsole::Paint(UINTN attribute) {
  if (attribute > 0x7F) return EFI_UNSUPPORTED;
  mMode.Attribute = static_cast<INT32>(attribute);
  return EFI_SUCCESS;
}

EFI_STATUS TextConsole::MoveCursor(UINTN column, UINTN row) {
  // The row is checked first, since its length is looked up next.
  if (row >= mRows.size() || column >= mRows[row].size()) return EFI_UNSUPPORTED;
  mMode.CursorColumn = static_cast<INT32>(column);
  mMode.CursorRow = static_cast<INT32>(row);
  return EFI_SUCCESS;
}

EFI_STATUS TextConsole::ShowCursor(BOOLEAN visible) {
  mMode.CursorVisible = visible;
  return EFI_SUCCESS;
}

EFI_STATUS TextConsole::Output(const CHAR16* text) {
  constexpr CHAR16 kNarrowSwitch = 0xFFF0;
  constexpr CHAR16 kWideSwitch = 0xFFF1;
  for (const CHAR16 character : std::u16string_view(text)) {
    switch (character) {
      case CHAR_CARRIAGE_RETURN: mMode.CursorColumn = 0; break;
      // The column stays: "a\nb" from column 0 puts b in column 1.
      case CHAR_LINEFEED: NextRow(); break;
      case CHAR_BACKSPACE: mMode.CursorColumn = std::max(mMode.CursorColumn - 1, 0); break;
      case kNarrowSwitch:
      case kWideSwitch: break;
      default: Put(character);
    }
  }
  return EFI_SUCCESS;
}

void TextConsole::Put(CHAR16 character) {
  mRows[mMode.CursorRow][mMode.CursorColumn] = character;
  mAttributes[mMode.CursorRow][mMode.CursorColumn] = mMode.Attribute;
  // In mode 0, a character in column 79 wraps at once, and on row 24 it also scrolls.
  if (++mMode.CursorColumn < std::ssize(mRows[0])) return;
  mMode.CursorColumn = 0;
  NextRow();
}

void TextConsole::NextRow() {
  if (mMode.CursorRow + 1 < std::ssize(mRows)) {
    ++mMode.CursorRow;
    return;
  }
  // The top row goes round to the bottom, where its old text is blanked.
  std::rotate(mRows.begin(), mRows.begin() + 1, mRows.end());
  std::rotate(mAttributes.begin(), mAttributes.begin() + 1, mAttributes.end());
  std::ranges::fill(mRows.back(), u' ');
  std::ranges::fill(mAttributes.back(), mMode.Attribute);
}

}  // namespace host
