#include "engine/text/screen/post_messages.h"

#include <algorithm>

#include "engine/text/screen/drawing.h"
#include "engine/text/screen/screen.h"
#include "engine/text/screen/text_layout.h"

UINTN gPostCursorRow;
UINTN gPostCursorColumn;
UINT8 gPostTextAttribute;

namespace {

constexpr UINTN kPostMessageBottom = 24;
constexpr UINTN kPostMessageRight = 80;

UINTN gPostMessageTop;

// Until the area is placed, messages gather unseen in the screen buffer.
bool gPostMessageAreaReady;

UINTN AreaLastRow() { return std::min(kPostMessageBottom, gScreenRows - 1); }
UINTN AreaColumns() { return std::min(kPostMessageRight, gScreenColumns); }

// The rows above the cursor, and its own when a message stopped in the middle of it.
UINTN RowsInUse() { return std::min(gPostCursorRow + (gPostCursorColumn > 0 ? 1 : 0), gScreenRows); }

void CopyRow(UINTN from, UINTN to, UINTN columns) {
  std::copy_n(&gScreenActive->Character[from * gScreenColumns], columns,
              &gScreenActive->Character[to * gScreenColumns]);
  std::copy_n(&gScreenActive->Attribute[from * gScreenColumns], columns,
              &gScreenActive->Attribute[to * gScreenColumns]);
}

void PostMessageScroll() {
  for (UINTN row = gPostMessageTop; row < AreaLastRow(); ++row) CopyRow(row + 1, row, AreaColumns());
  std::fill_n(&gScreenActive->Character[AreaLastRow() * gScreenColumns], AreaColumns(), u' ');
}

void KeepCursorInArea() {
  if (gPostCursorRow <= AreaLastRow()) return;
  PostMessageScroll();
  gPostCursorRow = AreaLastRow();
}

// A caller that put the cursor below the area may go on writing there.
void NextRow() {
  if (gPostCursorRow++ == AreaLastRow()) KeepCursorInArea();
}

void DrawLines(std::u16string_view text, UINTN limit) {
  while (true) {
    const std::u16string_view line = text.substr(0, text.find_first_of(u"\r\n"));
    const std::u16string_view piece = TextFit(line, limit - std::min(gPostCursorColumn, limit));
    ScreenDrawString(gPostCursorColumn, gPostCursorRow, piece, gPostTextAttribute);
    gPostCursorColumn += TextCells(piece);
    text.remove_prefix(piece.size());
    if (text.empty()) return;

    gPostCursorColumn = 0;
    if (!text.starts_with(u'\r') || text.starts_with(u"\r\n")) NextRow();
    if (piece.size() == line.size()) text.remove_prefix(text.starts_with(u"\r\n") ? 2 : 1);
  }
}

// Keeps the newest rows when not all of them fit below the image.
void MoveMessagesBelow(UINTN top) {
  const UINTN written = RowsInUse();
  const UINTN kept = std::min(written, AreaLastRow() + 1 - top);
  const auto move = [&](auto& cells, auto blank) {
    const auto rowStart = [&](UINTN row) { return cells.data() + row * gScreenColumns; };
    std::copy(rowStart(written - kept), rowStart(written), rowStart(0));
    std::copy_backward(rowStart(0), rowStart(kept), rowStart(top + kept));
    std::fill(rowStart(0), rowStart(std::min(top, written)), blank);
    std::fill(rowStart(top + kept), rowStart(std::max(top + kept, written)), blank);
  };
  move(gScreenActive->Character, u' ');
  move(gScreenActive->Attribute, kPlainAttribute);
  gPostCursorRow = gPostCursorRow + top + kept - written;
  gPostMessageTop = top;
}

}  // namespace

void PostPrintMessage(std::u16string_view text, PostMessageMode mode) {
  const bool inArea = mode == PostMessageMode::Area;
  if (inArea && gPostCursorRow > AreaLastRow()) {
    KeepCursorInArea();
    gPostCursorColumn = 0;
  }
  const UINTN firstRow = std::min(gPostCursorRow, gPostMessageTop);
  DrawLines(text, inArea ? AreaColumns() : gScreenColumns);
  if (gPostMessageAreaReady) {
    ScreenMarkDirtyRows(firstRow, gPostCursorRow);
    ScreenFlush();
  }
  if (inArea) {
    gPostCursorColumn = 0;
    ++gPostCursorRow;
  } else {
    KeepCursorInArea();
  }
}

void PostMessageAreaReset() { gPostMessageTop = gPostCursorRow = gPostCursorColumn = 0; }

void PostMessageAreaPlace(UINTN imageRows) {
  if (!gPostMessageAreaReady) MoveMessagesBelow(std::min(imageRows, AreaLastRow()));
  gPostMessageAreaReady = true;
  if (RowsInUse() <= gPostMessageTop) return;
  ScreenMarkDirtyRows(gPostMessageTop, RowsInUse() - 1);
  ScreenFlush();
}
