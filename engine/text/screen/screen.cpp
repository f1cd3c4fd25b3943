#include "engine/text/screen/screen.h"

#include <algorithm>

#include "base/event.h"
#include "engine/text/screen/attributes.h"
#include "engine/text/screen/bgrt.h"
#include "engine/text/screen/console_writer.h"
#include "engine/text/screen/text_layout.h"

namespace {

constexpr UINTN kNoRow = 0xFFFF;

// What the console shows; zeros where that is not known.
PoolPtr<SCREEN_BUFFER> gScreenFlushed;
UINTN gDirtyRowFirst = kNoRow;
UINTN gDirtyRowLast = 0;

EFI_STATUS EFIAPI InvalidateBootLogo() {
  BgrtInvalidateLogo();
  return EFI_SUCCESS;
}

PoolPtr<SCREEN_BUFFER> NewBuffer() {
  return PoolPtr<SCREEN_BUFFER>(static_cast<SCREEN_BUFFER*>(AllocateZeroedPool(sizeof(SCREEN_BUFFER))));
}

void Blank(SCREEN_BUFFER& buffer, UINT8 attribute) {
  buffer.Attribute.fill(attribute);
  buffer.Character.fill(u' ');
}

EFI_TPL CurrentTpl() {
  const EFI_TPL level = gBootServices->RaiseTPL(TPL_HIGH_LEVEL);
  gBootServices->RestoreTPL(level);
  return level;
}

// Lays the rows out for another width, in the order that overwrites nothing still to be moved.
template <typename Cell>
void Repack(std::array<Cell, kScreenCells>& cells, UINTN oldColumns, UINTN newColumns, Cell blank) {
  for (UINTN step = 0; step < kScreenCells; ++step) {
    const UINTN cell = newColumns < oldColumns ? step : kScreenCells - 1 - step;
    const UINTN row = cell / newColumns;
    const UINTN column = cell % newColumns;
    cells[cell] = row < kScreenMaxRows && column < oldColumns ? cells[row * oldColumns + column] : blank;
  }
}

std::optional<ScreenSize> QueryMode(EFI_SIMPLE_TEXT_OUTPUT_PROTOCOL& console, INT32 mode) {
  ScreenSize size{};
  if (EFI_ERROR(console.QueryMode(&console, static_cast<UINTN>(mode), &size.Columns, &size.Rows))) return std::nullopt;
  return size;
}

}  // namespace

SETUP_SCREEN_INFO_PROTOCOL gSetupScreenInfo = {InvalidateBootLogo, kScreenMaxRows, kScreenMaxColumns};
PoolPtr<SCREEN_BUFFER> gScreenActive;

EFI_STATUS ScreenBufferAllocate() {
  if (!gScreenFlushed) gScreenFlushed = NewBuffer();
  if (!gScreenActive) gScreenActive = NewBuffer();
  if (!gScreenFlushed || !gScreenActive) return EFI_OUT_OF_RESOURCES;
  ScreenForgetConsole();
  ScreenBufferClear(kPlainAttribute);
  return EFI_SUCCESS;
}

void ScreenBufferFree() {
  gScreenActive.reset();
  gScreenFlushed.reset();
}

void ScreenBufferClear(UINT8 attribute) { Blank(*gScreenActive, attribute); }

void ScreenClear() {
  ScreenBufferClear(kPlainAttribute);
  ScreenClearConsole();
  ScreenMarkAllDirty();
}

void ScreenClearConsole() {
  auto* console = gSystemTable->ConOut;
  if (!console) return;
  Ignore(console->EnableCursor(console, false));
  Ignore(console->SetAttribute(console, kPlainAttribute));
  Ignore(console->ClearScreen(console));
  Blank(*gScreenFlushed, kPlainAttribute);
}

void ScreenForgetConsole() {
  if (!gScreenFlushed) return;
  gScreenFlushed->Attribute.fill(0);
  gScreenFlushed->Character.fill(0);
}

bool ScreenShowsWideGlyph(UINTN cell) { return TextIsWideGlyph(gScreenFlushed->Character[cell]); }

void ScreenMarkDirtyRows(UINTN first, UINTN last) {
  gDirtyRowFirst = std::min({gDirtyRowFirst, first, last});
  gDirtyRowLast = std::max({gDirtyRowLast, first, last});
}

void ScreenMarkAllDirty() { ScreenMarkDirtyRows(0, gScreenRows - 1); }

void ScreenFlush() {
  if (!gSystemTable->ConOut || gDirtyRowFirst >= gScreenRows) return;
  // Timers flush too, and must not do so in the middle of this one.
  const RaisedTpl noTimers(std::max(CurrentTpl(), TPL_CALLBACK));
  ConsoleWriteRows(*gSystemTable->ConOut, *gScreenActive, *gScreenFlushed, gDirtyRowFirst,
                   std::min(gDirtyRowLast, gScreenRows - 1));
  gDirtyRowFirst = kNoRow;
  gDirtyRowLast = 0;
}

PoolPtr<SCREEN_BUFFER> ScreenSave() {
  PoolPtr<SCREEN_BUFFER> copy = NewBuffer();
  if (copy) *copy = *gScreenActive;
  return copy;
}

void ScreenRestore(PoolPtr<SCREEN_BUFFER> saved) {
  if (!saved) return;
  *gScreenActive = *saved;
  ScreenForgetConsole();
  ScreenMarkAllDirty();
  ScreenFlush();
}

void ScreenSetSize(ScreenSize size) {
  const UINTN columns = std::clamp(size.Columns, kFallbackScreenSize.Columns, kScreenMaxColumns);
  if (columns != gScreenColumns) {
    Repack(gScreenActive->Character, gScreenColumns, columns, u' ');
    Repack(gScreenActive->Attribute, gScreenColumns, columns, kPlainAttribute);
    ScreenForgetConsole();
  }
  gSetupScreenInfo.Columns = columns;
  gSetupScreenInfo.Rows = std::clamp(size.Rows, kFallbackScreenSize.Rows, kScreenMaxRows);
}

std::optional<ScreenSize> ScreenQueryConsoleSize() {
  auto* console = gSystemTable->ConOut;
  return console ? QueryMode(*console, console->Mode->Mode) : std::nullopt;
}

void ScreenSetTextMode() {
  auto* console = gSystemTable->ConOut;
  if (!console) return;
  Ignore(console->Reset(console, false));
  ScreenForgetConsole();
  INT32 mode = 0;
  while (mode < console->Mode->MaxMode && QueryMode(*console, mode) != ScreenSize{gScreenColumns, gScreenRows}) ++mode;
  if (mode < console->Mode->MaxMode && !EFI_ERROR(console->SetMode(console, static_cast<UINTN>(mode)))) return;
  ScreenSetSize(kFallbackScreenSize);
  Ignore(console->SetMode(console, 0));
}
