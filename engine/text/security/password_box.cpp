#include "engine/text/security/password_box.h"

#include <algorithm>

#include "base/protocols.h"
#include "engine/core/console_strings.h"
#include "engine/core/hooks.h"
#include "engine/text/boot_road.h"
#include "engine/text/screen/cursor.h"
#include "engine/text/screen/drawing.h"
#include "engine/text/screen/graphics_screen.h"
#include "engine/text/screen/screen.h"
#include "engine/text/screen/text_layout.h"
#include "platform/runtime/processor.h"

namespace {

constexpr UINT8 kBoxAttribute = kInkWhite | kPaperBlue;
constexpr UINT8 kFieldAttribute = kInkBlue | kPaperLightGrey;

void ResetKeyboard() {
  if (auto* input = gSystemTable->ConIn) Ignore(input->Reset(input, false));
}

// Without the key-code input the plain one serves, or nobody could ever pass the gate.
std::optional<EFI_INPUT_KEY> PollKey() {
  KEY_RECORD record{};
  if (auto* keyboard = HandleProtocol<KeyCodeInputProtocol>(gSystemTable->ConsoleInHandle)) {
    if (EFI_ERROR(keyboard->ReadKey(keyboard, &record)) || record.IsStateOnly()) return std::nullopt;
  } else if (auto* input = gSystemTable->ConIn; !input || EFI_ERROR(input->ReadKeyStroke(input, &record.Key))) {
    return std::nullopt;
  }
  return record.Key;
}

void EnterTextMode() {
  ConsoleControlSetMode(EfiConsoleControlScreenText);
  const std::optional<ScreenSize> console = ScreenQueryConsoleSize();
  if (!console) {
    ScreenSetSize(kFallbackScreenSize);
  } else if (console != ScreenSize{gScreenColumns, gScreenRows}) {
    ScreenSetTextMode();
  }
  GopClearScreen();
  ScreenFlush();
}

void ShowInField(PasswordField field, UINTN width, std::u16string_view text, UINT8 attribute) {
  ScreenFillRect(field.Column, field.Row, width, 1, attribute);
  ScreenDrawString(field.Column, field.Row, text, attribute);
  ScreenMarkDirtyRows(field.Row, field.Row);
  ScreenFlush();
}

void Type(SecretText& text, EFI_INPUT_KEY key) {
  if (key.UnicodeChar == CHAR_BACKSPACE) return text.RemoveLast();
  const bool printable = key.UnicodeChar >= u' ' && key.UnicodeChar <= u'~';
  const bool meaningless = key.UnicodeChar == 0 && key.ScanCode == SCAN_NULL;
  if (meaningless || (printable && !text.Append(key.UnicodeChar))) HookInvoke(HOOK_INVALID_KEY);
}

}  // namespace

EFI_INPUT_KEY PasswordAwaitKey() {
  while (true) {
    if (const auto key = PollKey()) return *key;
    CpuPause();
  }
}

void PasswordDropQueuedKeys() {
  PollHotKeys();
  ResetKeyboard();
}

PasswordField PasswordDrawBox(UINT16 titleId, UINTN width) {
  PasswordField field;
  if (auto* other = PostUiOverrideConnect()) {
    other->DrawPasswordBox(titleId, width, &field.Column, &field.Row);
    return field;
  }
  EnterTextMode();
  const std::u16string title = GetConsoleString(titleId);
  const UINTN wanted = std::max(width + 4, TextCells(title) + 6);
  const UINTN boxWidth = std::min(wanted, gScreenColumns - 2);
  const UINTN titleLines = (wanted + boxWidth - 1) / boxWidth;
  const UINTN column = (gScreenColumns - boxWidth - 2) / 2;
  const UINTN row = (gScreenRows - 5) / 2;

  ScreenDrawWindow(column, row, boxWidth, titleLines + 4, kBoxAttribute, /*border=*/true, /*shadow=*/false);
  ScreenDrawWrapped(column + 2, row, boxWidth - 3, titleLines, title, kKeepAttribute);
  ScreenMarkDirtyRows(row, row + titleLines + 3);
  ScreenFlush();
  return {(gScreenColumns - boxWidth) / 2 + 1, row + titleLines + 1};
}

void PasswordShowError(UINTN width, UINT16 messageId, PasswordField field, AwaitEnter wait) {
  if (auto* other = PostUiOverrideConnect()) {
    return other->ShowPasswordError(width, messageId, field.Column, field.Row, wait == AwaitEnter::Yes);
  }
  const std::u16string message = GetConsoleString(messageId);
  ShowInField(field, width, message, kBoxAttribute);
  if (wait == AwaitEnter::No) return;
  while (PasswordAwaitKey().UnicodeChar != CHAR_CARRIAGE_RETURN) {
  }
  ShowInField(field, TextCells(message), {}, kBoxAttribute);
}

EFI_STATUS PasswordReadText(SecretText& text, PasswordField field) {
  text.Assign({});
  const UINTN capacity = text.Capacity();
  if (auto* other = PostUiOverrideConnect())
    return other->ReadPasswordText(text.Data(), capacity, field.Column, field.Row);

  const TextCursor cursor;
  while (true) {
    const UINTN length = text.View().size();
    ShowInField(field, capacity, std::u16string(length, u'*'), kFieldAttribute);
    cursor.Show(field.Column + std::min(length, capacity - 1), field.Row, kFieldAttribute);

    const EFI_INPUT_KEY key = PasswordAwaitKey();
    const bool escape = key.UnicodeChar == 0 && key.ScanCode == SCAN_ESC;
    if (escape) text.Assign({});
    if (escape || key.UnicodeChar == CHAR_CARRIAGE_RETURN) {
      ResetKeyboard();
      return escape ? EFI_ABORTED : EFI_SUCCESS;
    }
    Type(text, key);
  }
}
