#include "engine/text/screen/console_writer.h"

#include <algorithm>

#include "engine/text/screen/text_layout.h"

namespace {

// Moving the cursor costs about as much as writing this many cells again.
constexpr UINTN kCellsWorthSkipping = 10;

class ConsoleWriter {
 public:
  ConsoleWriter(EFI_SIMPLE_TEXT_OUTPUT_PROTOCOL& console, const SCREEN_BUFFER& wanted, const SCREEN_BUFFER& shown)
      : mConsole(console), mWanted(wanted), mShown(shown) {}

  void WriteRow(UINTN row) {
    const UINTN start = row * gScreenColumns;
    // Writing the screen's last cell would scroll the console.
    const UINTN end = start + gScreenColumns - (row == gScreenRows - 1 ? 1 : 0);
    if (SameAttributes(start, end) && !ChangedGlyphs(start, end)) return;
    Ignore(mConsole.EnableCursor(&mConsole, false));
    for (UINTN cell = start; cell < end;) cell = WriteRun(cell, RunEnd(cell, end));
  }

 private:
  struct Span {
    UINTN First;
    UINTN End;
  };

  struct Changes {
    UINTN First;
    UINTN LastGlyph;  // where the last changed glyph starts
    UINTN End;
  };

  UINTN NextGlyph(UINTN cell) const { return cell + (TextIsWideGlyph(mWanted.Character[cell]) ? 2 : 1); }

  UINTN RunEnd(UINTN first, UINTN rowEnd) const {
    UINTN cell = first;
    while (cell < rowEnd && mWanted.Attribute[cell] == mWanted.Attribute[first]) cell = NextGlyph(cell);
    return std::min(cell, rowEnd);
  }

  bool SameAttributes(UINTN first, UINTN end) const {
    return std::equal(mWanted.Attribute.data() + first, mWanted.Attribute.data() + end, &mShown.Attribute[first]);
  }

  // A glyph also counts as changed while half of an earlier wide glyph covers it.
  std::optional<Changes> ChangedGlyphs(UINTN first, UINTN end) const {
    std::optional<Changes> changed;
    bool covered = first % gScreenColumns != 0 && TextIsWideGlyph(mShown.Character[first - 1]) &&
                   mShown.Character[first - 1] != mWanted.Character[first - 1];
    for (UINTN cell = first; cell < end;) {
      const UINTN next = std::min(NextGlyph(cell), end);
      const bool differs = covered || mWanted.Character[cell] != mShown.Character[cell];
      if (differs) changed = Changes{changed ? changed->First : cell, cell, next};
      covered = differs && TextIsWideGlyph(mShown.Character[next - 1]);
      cell = next;
    }
    return changed;
  }

  // Writes what must be written of a run of one attribute, and returns the run's end.
  UINTN WriteRun(UINTN first, UINTN end) {
    Span part{first, end};
    if (end - first > kCellsWorthSkipping && SameAttributes(first, end)) {
      const std::optional<Changes> changed = ChangedGlyphs(first, end);
      if (!changed) return end;
      if (changed->First - first > kCellsWorthSkipping) part.First = changed->First;
      if (end - changed->LastGlyph > kCellsWorthSkipping) part.End = changed->End;
    }
    Output(part);
    return end;
  }

  void Output(Span part) {
    std::array<CHAR16, kScreenMaxColumns + 1> text{};
    CHAR16* next = text.data();
    for (UINTN cell = part.First; cell < part.End; cell = NextGlyph(cell)) {
      const bool halfOutside = NextGlyph(cell) > part.End;
      *next++ = halfOutside ? u' ' : std::max(mWanted.Character[cell], u' ');
    }
    if (mAttribute != mWanted.Attribute[part.First]) {
      mAttribute = mWanted.Attribute[part.First];
      Ignore(mConsole.SetAttribute(&mConsole, *mAttribute));
    }
    // A console wider than our screen does not wrap where we do, so each row places the cursor anew.
    if (mCursor != part.First || part.First % gScreenColumns == 0) {
      Ignore(mConsole.SetCursorPosition(&mConsole, part.First % gScreenColumns, part.First / gScreenColumns));
    }
    Ignore(mConsole.OutputString(&mConsole, text.data()));
    mCursor = part.End;
  }

  EFI_SIMPLE_TEXT_OUTPUT_PROTOCOL& mConsole;
  const SCREEN_BUFFER& mWanted;
  const SCREEN_BUFFER& mShown;
  std::optional<UINT8> mAttribute;
  std::optional<UINTN> mCursor;
};

}  // namespace

void ConsoleWriteRows(EFI_SIMPLE_TEXT_OUTPUT_PROTOCOL& console, const SCREEN_BUFFER& wanted, SCREEN_BUFFER& shown,
                      UINTN firstRow, UINTN lastRow) {
  ConsoleWriter writer(console, wanted, shown);
  for (UINTN row = firstRow; row <= lastRow; ++row) writer.WriteRow(row);
  const UINTN first = firstRow * gScreenColumns;
  const UINTN count = (lastRow + 1) * gScreenColumns - first;
  std::copy_n(&wanted.Attribute[first], count, &shown.Attribute[first]);
  std::copy_n(&wanted.Character[first], count, &shown.Character[first]);
}
