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
  const UINTN titleOverflow = (wanted - 1) / width;
  SetDimensions(width, maximum / width + titleOverflow + 3);
  mSavedScreen = ScreenSave();
  return EFI_SUCCESS;
}

void TUI_POPUP_EDIT::SetMaximum(UINTN length) {
  Text = SecretText(length, Text.View());
  mBackup = SecretText(length);
}

std::u16string TUI_POPUP_EDIT::Echo() const {
  return mMasked ? std::u16string(Text.View().size(), u'*') : std::u16string(Text.View());
}

EFI_STATUS TUI_POPUP_EDIT::Draw() { return gTuiPopupEditClass.Draw(*this); }

EFI_STATUS TUI_POPUP_EDIT::HandleAction(TUI_ACTION& action) { return gTuiPopupEditClass.HandleAction(*this, action); }

EFI_STATUS TuiPopupEditDraw(TUI_POPUP_EDIT& edit) {
  RETURN_IF_ERROR(edit.TUI_POPUP_WINDOW::Draw());
  const UINTN bottom = edit.Row + edit.Height - 1;
  UINTN row = bottom - std::min(edit.Text.Capacity() / edit.Width + 1, edit.Height - 2);
  edit.mCursorColumn = edit.Column + 1;
  edit.mCursorRow = row;
  for (const std::u16string& line : TextWrapToWidth(edit.Echo(), edit.Width - 2)) {
    if (row > bottom) break;
    ScreenDrawString(edit.Column + 1, row, line, edit.Attribute());
    edit.mCursorColumn = edit.Column + 1 + TextCells(line);
    edit.mCursorRow = row++;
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
