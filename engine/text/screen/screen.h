// The text screen. Everything is drawn off-screen; callers mark the rows they touched, and a flush sends the console
// only what differs from the last one.
#pragma once

#include <array>
#include <optional>

#include "base/pool.h"
#include "platform/uefi/post_ui.h"

constexpr UINTN kScreenMaxRows = 31;
constexpr UINTN kScreenMaxColumns = 100;
constexpr UINTN kScreenCells = kScreenMaxRows * kScreenMaxColumns;

// The size in pixels of a narrow cell on a graphics console.
constexpr UINTN kCellWidth = 8;
constexpr UINTN kCellHeight = 19;

// A cell's index is row * gScreenColumns + column. A wide glyph also covers the cell after its own.
struct SCREEN_BUFFER {
  std::array<UINT8, kScreenCells> Attribute;
  std::array<CHAR16, kScreenCells> Character;
};

// The size in use lives in the published protocol, so other drivers always read the truth. It never exceeds the
// buffer: change it with ScreenSetSize.
extern SETUP_SCREEN_INFO_PROTOCOL gSetupScreenInfo;
inline constexpr const UINTN& gScreenRows = gSetupScreenInfo.Rows;
inline constexpr const UINTN& gScreenColumns = gSetupScreenInfo.Columns;

extern PoolPtr<SCREEN_BUFFER> gScreenActive;

// Starts afresh with a blank screen. Nothing may be drawn before this has succeeded once.
EFI_STATUS ScreenBufferAllocate();
void ScreenBufferFree();
void ScreenBufferClear(UINT8 attribute);

// Blanks the buffer and the console, or the console alone.
void ScreenClear();
void ScreenClearConsole();

void ScreenMarkDirtyRows(UINTN first, UINTN last);
void ScreenMarkAllDirty();
void ScreenFlush();

// Call after clearing or resetting the console, or painting over it: the next flush writes its dirty rows in full.
void ScreenForgetConsole();

// Whether the console shows a wide glyph that starts in this cell.
bool ScreenShowsWideGlyph(UINTN cell);

// The copy is empty when memory is short, and restoring an empty copy does nothing.
PoolPtr<SCREEN_BUFFER> ScreenSave();
void ScreenRestore(PoolPtr<SCREEN_BUFFER> saved);

struct ScreenSize {
  UINTN Columns;
  UINTN Rows;

  bool operator==(const ScreenSize&) const = default;
};
constexpr ScreenSize kFallbackScreenSize{80, 24};

// The rows drawn so far keep their place.
void ScreenSetSize(ScreenSize size);

// The size of the console's current mode; none without a console or when it will not say.
std::optional<ScreenSize> ScreenQueryConsoleSize();

// Puts the console into the mode of the screen's size, or both into 80 x 24 when there is no such mode.
void ScreenSetTextMode();
