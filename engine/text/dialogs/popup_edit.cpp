#include "engine/text/dialogs/popup_edit.h"

#include <algorithm>

#include "engine/core/console_strings.h"
#include "engine/core/hooks.h"
#include "engine/text/screen/cursor.h"
#include "engine/text/screen/drawing.h"
#include "engine/text/screen/text_layout.h"

namespace {

constexpr UINTN kScreenMargin = 10;

}  // namespace

TUI_POPUP_EDIT::~TUI_POPUP_EDIT() { ScreenRestore(std::move(mSavedScreen)); }

EFI_STATUS TUI_POPUP_EDIT::Initialize(const SETUP_CONTROL_RECORD& record) {
  RETURN_IF_ERROR(TUI_POPUP_WINDOW::Initialize(record));
  Title = GetConsoleString(record.Handle, record.Prompt);
  const UINTN maximum = static_cast<UINT16>(IfrGetMaximum(record.Opcode));
  SetMaximum(maximum);

  const UINTN wanted = std::max(TextCells(Title), maximum) + 4;
  const UINTN width = std::min(wanted, gScreenColumns - kScreenMargin);
  // Rows for the title to wrap into, between the top border and the text.
  const UINTN titleOverflow = std::max((wanted - 1) / width, WrappedTitleRows(width) - 1);
  SetDimensions(width, maximum / width + titleOverflow + 3);
  mSavedScreen = ScreenSave();
  return EFI_SUCCESS;
}

void TUI_POPUP_EDIT::SetMaximum(UINTN length) {
  Text = SecretText(length, Text.View());
  mBackup = SecretText(length);
}

void TUI_POPUP_EDIT::SetText(std::u16string_view text) {
  if (Text.Capacity() == 0) {
    Text = SecretText(text.size(), text);
  } else {
    Text.Assign(text);
  }
}

std::u16string TUI_POPUP_EDIT::Echo() const {
  return mMasked ? std::u16string(Text.View().size(), u'*') : std::u16string(Text.View());
}

EFI_STATUS TUI_POPUP_EDIT::Draw() { return gTuiPopupEditClass.Draw(*this); }

EFI_STATUS TUI_POPUP_EDIT::HandleAction(TUI_ACTION& action) { return gTuiPopupEditClass.HandleAction(*this, action); }

EFI_STATUS TuiPopupEditDraw(TUI_POPUP_EDIT& edit) {
  RETURN_IF_ERROR(edit.TUI_POPUP_WINDOW::Draw());
  const UINTN inner = edit.Width - 2;
  const UINTN bottom = edit.Row + edit.Height - 1;
  const UINTN first = bottom - std::min(edit.Text.Capacity() / edit.Width + 1, edit.Height - 2);
  // Wide glyphs and word wrapping may take more rows than the window has; the last ones stay in view.
  const std::vector<std::u16string> lines = TextWrapToWidth(edit.Echo(), inner);
  const UINTN hidden = lines.size() - std::min<UINTN>(lines.size(), bottom - first);
  edit.mCursorColumn = edit.Column + 1;
  edit.mCursorRow = first;
  for (UINTN line = hidden; line < lines.size(); ++line) {
    const UINTN row = first + line - hidden;
    ScreenDrawString(edit.Column + 1, row, lines[line], edit.Attribute());
    // After a line that fills the window the cursor waits at the start of the next row.
    const bool full = TextCells(lines[line]) >= inner && row + 1 < bottom;
    edit.mCursorColumn = edit.Column + 1 + (full ? 0 : TextCells(lines[line]));
    edit.mCursorRow = full ? row + 1 : row;
  }
  return EFI_SUCCESS;
}

EFI_STATUS TuiPopupEditHandleAction(TUI_POPUP_EDIT& edit, TUI_ACTION& action) {
  if (action.Kind != TUI_KIND_KEY && action.Kind != TUI_KIND_MOUSE) return EFI_UNSUPPORTED;
  TUI_ACTION_CODE code = action.Code();
  const bool click = action.Kind == TUI_KIND_MOUSE && (code == TUI_ACT_CLICK || code == TUI_ACT_SELECT);
  if (click && !edit.Contains(action.Mouse)) code = TUI_ACT_ABORT;

  switch (code) {
    case TUI_ACT_LEFT:
    case TUI_ACT_RIGHT:
    case TUI_ACT_UP:
    case TUI_ACT_DOWN:
    case TUI_ACT_NEXT_FIELD: break;
    case TUI_ACT_SELECT: edit.EndEntry(true); break;
    case TUI_ACT_ABORT: edit.EndEntry(false); break;
    case TUI_ACT_BACKSPACE:
      edit.BeginEntry();
      edit.Text.RemoveLast();
      break;
    default:
      if (action.Kind == TUI_KIND_KEY && !action.IsSilentKey()) edit.Type(action);
  }
  return edit.Draw();
}

TUI_METHOD_TABLE<TUI_POPUP_EDIT> gTuiPopupEditClass = {TuiPopupEditDraw, TuiPopupEditHandleAction};

void TUI_POPUP_EDIT::Type(const TUI_ACTION& key) {
  const CHAR16 character = key.Character();
  BeginEntry();
  // A password must be typeable at the boot prompt, which takes only ASCII.
  const bool allowed = character >= u' ' && (!mMasked || character <= u'~');
  if (!allowed || !Text.Append(character)) HookInvoke(HOOK_INVALID_KEY);
}

void TUI_POPUP_EDIT::BeginEntry() {
  if (!PopupOpen) mBackup.Assign(Text.View());
  PopupOpen = true;
}

void TUI_POPUP_EDIT::EndEntry(bool accepted) {
  if (PopupOpen && !accepted) Text.Assign(mBackup.View());
  PopupOpen = false;
  if (accepted) {
    Report(TUI_REQUEST_STORE_VALUE{Record.Variable, Record.Offset, Text.Field()});
  } else {
    Report(TUI_REQUEST_CANCEL{});
  }
}

std::optional<SecretText> TUI_POPUP_EDIT::Run() {
  std::optional<bool> accepted;
  SetCallback(
      [&](const TUI_CONTROL_REQUEST& request) { accepted = !std::holds_alternative<TUI_REQUEST_CANCEL>(request); });
  TuiModalInput input;
  const TextCursor cursor;
  while (!accepted) {
    Ignore(Draw());
    ScreenFlush();
    cursor.Show(mCursorColumn, mCursorRow, Attribute());
    if (TUI_ACTION* action = input.Next()) Ignore(HandleAction(*action));
  }
  SetCallback(nullptr);
  if (!*accepted) return std::nullopt;
  return SecretText(Text.Capacity(), Text.View());
}
