// The boot menu on the text screen.
#include <algorithm>

#include "engine/boot/boot_flow.h"
#include "engine/boot/boot_menu.h"
#include "engine/core/console_strings.h"
#include "engine/core/hooks.h"
#include "engine/text/application/layout.h"
#include "engine/text/screen/drawing.h"
#include "engine/text/screen/graphics_screen.h"
#include "engine/text/screen/screen.h"
#include "engine/text/screen/text_layout.h"
#include "platform/uefi/console.h"
#include "resources/strings.h"

namespace {

class TextBootMenu {
 public:
  void Draw() const {
    ScreenBufferClear(kPlainAttribute);
    ScreenDrawString(kTitleColumn, kTop + 1, GetConsoleString(kStrBbsMenuTitle), kHighlightAttribute);
    ScreenDrawBox(kLeft, kTop, kWidth, kFirstRow - kTop + mRows + 1);
    ScreenDrawSeparator(kLeft, kFirstRow - 1, kWidth);
    for (UINTN row = 0; row < mRows; ++row) {
      const std::u16string name = gBootMenuEntries[mFirst + row].Name.value_or(u"");
      ScreenDrawString(kNameColumn, kFirstRow + row, TextEllipsize(name, kNameWidth),
                       mFirst + row == mCursor ? kHighlightAttribute : kPlainAttribute);
    }
    if (mFirst > 0) DrawMarker(kTriangleUp, 0);
    if (mFirst + mRows < gBootMenuEntries.size()) DrawMarker(kTriangleDown, mRows - 1);
    ScreenMarkAllDirty();
    ScreenFlush();
  }

  void Up() {
    if (mCursor > 0) mFirst = std::min(mFirst, --mCursor);
  }

  void Down() {
    if (mCursor + 1 < gBootMenuEntries.size() && ++mCursor == mFirst + mRows) ++mFirst;
  }

  UINT16 Cursor() const { return mCursor; }

 private:
  static constexpr UINTN kLeft = 17;
  static constexpr UINTN kTop = 7;
  static constexpr UINTN kWidth = 35;
  static constexpr UINTN kTitleColumn = 30;
  static constexpr UINTN kNameColumn = 20;
  static constexpr UINTN kNameWidth = 28;
  static constexpr UINTN kFirstRow = 10;
  static constexpr UINTN kMaxRows = 8;

  static void DrawMarker(CHAR16 marker, UINTN row) {
    ScreenDrawString(kLeft + kWidth - 2, kFirstRow + row, {&marker, 1}, kHighlightAttribute);
  }

  const UINTN mRows = std::min(gBootMenuEntries.size(), kMaxRows);
  UINTN mFirst = 0;
  UINTN mCursor = 0;
};

// Keys typed ahead are dropped. A keyboard that fails counts as Esc.
EFI_INPUT_KEY WaitForFreshKey(EFI_SIMPLE_TEXT_INPUT_PROTOCOL* keyboard) {
  EFI_INPUT_KEY key{};
  UINTN index = 0;
  while (keyboard && !EFI_ERROR(keyboard->ReadKeyStroke(keyboard, &key))) {
  }
  if (!keyboard || EFI_ERROR(gBootServices->WaitForEvent(1, &keyboard->WaitForKey, &index))) return {SCAN_ESC, 0};
  return EFI_ERROR(keyboard->ReadKeyStroke(keyboard, &key)) ? EFI_INPUT_KEY{} : key;
}

}  // namespace

void BootMenuRunText() {
  if (!gSystemTable->ConOut) return;
  ScreenSetTextMode();
  GopClearScreen();
  ScreenClear();
  for (TextBootMenu menu;;) {
    menu.Draw();
    const EFI_INPUT_KEY key = WaitForFreshKey(gSystemTable->ConIn);
    if (key.ScanCode == SCAN_UP) menu.Up();
    if (key.ScanCode == SCAN_DOWN) menu.Down();
    if (key.UnicodeChar == CHAR_CARRIAGE_RETURN) {
      gBootMenuSelection = menu.Cursor();
      return;
    }
    if (key.ScanCode == SCAN_ESC) {
      gBootMenuSelection = BootMenuDefaultEntry();
      HookInvoke(HOOK_PROCEED_TO_BOOT);
      return;
    }
  }
}

void BootMenuRunPostUi() {
  ScreenClear();
  TuiLayoutApplyColumns();
  Ignore(BootMenuChoose());
  BootFlowPublishCode(BootFlowCode::Normal);
}
