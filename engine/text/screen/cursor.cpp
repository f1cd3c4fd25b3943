#include "engine/text/screen/cursor.h"

#include "platform/uefi/console.h"
#include "platform/uefi/services.h"

namespace {

bool IsVisible() { return gSystemTable->ConOut && gSystemTable->ConOut->Mode->CursorVisible; }

void SetVisible(bool visible) {
  auto* console = gSystemTable->ConOut;
  if (console && IsVisible() != visible) Ignore(console->EnableCursor(console, visible));
}

}  // namespace

TextCursor::TextCursor() : mWasVisible(IsVisible()) {}

TextCursor::~TextCursor() { SetVisible(mWasVisible); }

void TextCursor::Show(UINTN column, UINTN row, UINT8 attribute) const {
  auto* console = gSystemTable->ConOut;
  if (!console) return;
  const EFI_SIMPLE_TEXT_OUTPUT_MODE& mode = *console->Mode;
  if (IsVisible() && mode.CursorColumn == static_cast<INT32>(column) && mode.CursorRow == static_cast<INT32>(row))
    return;
  Hide();
  Ignore(console->SetAttribute(console, attribute));
  Ignore(console->SetCursorPosition(console, column, row));
  SetVisible(true);
}

void TextCursor::Hide() const { SetVisible(false); }
