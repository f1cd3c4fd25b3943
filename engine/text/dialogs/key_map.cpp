#include "engine/text/dialogs/key_map.h"

#include "base/text.h"

namespace {

struct KEY_ACTION_ROW {
  TUI_ACTION_CODE Action;
  CHAR16 Character = 0;
  UINT16 ScanCode = SCAN_NULL;
  UINT32 ShiftPattern = 0;
};

constexpr UINT32 kEitherShift = EFI_SHIFT_STATE_VALID | EFI_LEFT_SHIFT_PRESSED | EFI_RIGHT_SHIFT_PRESSED;

constexpr KEY_ACTION_ROW gKeyActionMap[] = {
    {.Action = TUI_ACT_SELECT, .Character = CHAR_CARRIAGE_RETURN},
    {.Action = TUI_ACT_NEXT_FIELD, .Character = CHAR_TAB},
    {.Action = TUI_ACT_PREV_FIELD, .Character = CHAR_TAB, .ShiftPattern = kEitherShift},
    {.Action = TUI_ACT_BACKSPACE, .Character = CHAR_BACKSPACE},
    {.Action = TUI_ACT_MINUS, .Character = u'-'},
    {.Action = TUI_ACT_SPACE, .Character = u' '},
    {.Action = TUI_ACT_PLUS, .Character = u'+'},
    {.Action = TUI_ACT_LEFT, .ScanCode = SCAN_LEFT},
    {.Action = TUI_ACT_RIGHT, .ScanCode = SCAN_RIGHT},
    {.Action = TUI_ACT_UP, .ScanCode = SCAN_UP},
    {.Action = TUI_ACT_DOWN, .ScanCode = SCAN_DOWN},
    {.Action = TUI_ACT_ABORT, .ScanCode = SCAN_ESC},
    {.Action = TUI_ACT_PAGE_UP, .ScanCode = SCAN_PAGE_UP},
    {.Action = TUI_ACT_PAGE_DOWN, .ScanCode = SCAN_PAGE_DOWN},
    {.Action = TUI_ACT_HELP_UP, .Character = u'k'},
    {.Action = TUI_ACT_HELP_DOWN, .Character = u'm'},
    {.Action = TUI_ACT_HOME, .ScanCode = SCAN_HOME},
    {.Action = TUI_ACT_END, .ScanCode = SCAN_END},
};

}  // namespace

TUI_ACTION_CODE KeyMapDefault(KEY_RECORD key) {
  const auto [scanCode, character] = key.Key;
  for (const KEY_ACTION_ROW& row : gKeyActionMap) {
    if (row.Character == character && row.ScanCode == scanCode &&
        KeyShiftStateMatches(key.KeyState.KeyShiftState, row.ShiftPattern)) {
      return row.Action;
    }
  }
  if (IsLetter(character)) return TUI_ACT_ALPHA;
  return IsDigit(character) ? TUI_ACT_DIGIT : TUI_ACT_NONE;
}

TUI_ACTION_CODE MouseMapDefault(const MOUSE_ACTION_DATA* mouse) {
  switch (mouse ? mouse->Event : MouseEvent::None) {
    case MouseEvent::RightClick: return TUI_ACT_ABORT;
    case MouseEvent::Click: return TUI_ACT_CLICK;
    case MouseEvent::DoubleClick: return TUI_ACT_SELECT;
    case MouseEvent::Drag: return TUI_ACT_DRAG;
    case MouseEvent::Drop: return TUI_ACT_DROP;
    default: return TUI_ACT_NONE;
  }
}

bool KeyShiftStateMatches(UINT32 keyState, UINT32 pattern) {
  for (const UINT32 pair : {kShift, kControl, kAlt, kLogo}) {
    if ((pattern & pair) == pair && (keyState & pair) != 0) keyState |= pair;
  }
  return ((keyState ^ pattern) & ~EFI_SHIFT_STATE_VALID) == 0;
}
