#include <algorithm>
#include <span>
#include <utility>

#include "base/text.h"
#include "engine/core/console_strings.h"
#include "engine/core/hii_strings.h"
#include "engine/core/upper_layers.h"
#include "engine/text/dialogs/popup_edit.h"
#include "engine/text/dialogs/post_dialogs.h"
#include "engine/text/screen/cursor.h"
#include "engine/text/screen/drawing.h"
#include "engine/text/screen/text_layout.h"

namespace {

// The field has a cell for each character, but a wide one takes two: then the end of the text is shown, where the
// cursor is, with a cell to spare for the cursor while more may be typed.
std::u16string VisibleText(const TUI_POPUP_EDIT& field) {
  const std::u16string echo = field.Echo();
  const UINTN room = field.Text.Capacity() - (echo.size() < field.Text.Capacity() ? 1 : 0);
  UINTN start = 0;
  while (TextCells(std::u16string_view(echo).substr(start)) > room) ++start;
  return echo.substr(start);
}

// An edit as one row of the box:  Label  [text    ]
EFI_STATUS TuiTextEntryFieldDraw(TUI_POPUP_EDIT& field) {
  const UINT8 attribute = field.Focused ? kHighlightAttribute : field.Attribute();
  const UINTN length = field.Text.Capacity();
  ScreenDrawString(field.Column - TextCells(field.Title) - 2, field.Row, field.Title, attribute);
  ScreenDrawString(field.Column, field.Row, u"[" + std::u16string(length, u' ') + u"]", attribute);
  ScreenDrawString(field.Column + 1, field.Row, VisibleText(field), attribute);
  ScreenMarkDirtyRows(field.Row, field.Row);
  return EFI_SUCCESS;
}

class TextEntryBox {
 public:
  TextEntryBox(std::span<TEXT_ENTRY_ITEM> items, TEXT_ENTRY_VALIDATE validate)
      : mItems(items), mValidate(validate), mFields(items.size()) {}

  EFI_STATUS LayOut(EFI_HII_HANDLE strings, std::u16string title) {
    UINTN widestLabel = 0;
    UINTN longestText = 0;
    for (UINTN index = 0; index < mItems.size(); ++index) {
      const TEXT_ENTRY_ITEM& item = mItems[index];
      TUI_POPUP_EDIT& field = mFields[index];
      field.Title = GetConsoleString(strings, item.Prompt);
      field.SetMasked(item.Masked);
      field.SetMaximum(item.MaxLength);
      field.SetText({item.Buffer, std::find(item.Buffer, item.Buffer + item.MaxLength, u'\0')});
      widestLabel = std::max(widestLabel, TextCells(field.Title));
      longestText = std::max<UINTN>(longestText, item.MaxLength);
    }

    UINTN width = widestLabel + longestText + 12;
    UINTN fieldOffset = widestLabel + 6;
    if (TextCells(title) > width) {
      width = TextCells(title) + 8;
      fieldOffset = widestLabel + (width - longestText - widestLabel - 2) / 2;
    }
    const UINTN height = mItems.size() + 2;
    if (width > gScreenColumns - 2 || height > gScreenRows - 2) return EFI_UNSUPPORTED;

    mWindow.Title = std::move(title);
    mWindow.WindowStyle = TUI_POPUP_WINDOW::Style::Boxed;
    mWindow.SetDimensions(width, height);
    mWindow.Center();
    UINTN row = mWindow.Row;
    for (TUI_POPUP_EDIT& field : mFields) field.SetPosition(mWindow.Column + fieldOffset, ++row);
    return EFI_SUCCESS;
  }

  EFI_STATUS TuiTextEntryLoop() {
    TuiModalInput input;
    const TextCursor cursor;
    while (!mResult) {
      Draw(cursor);
      if (TUI_ACTION* action = input.Next(); action && action->Kind == TUI_KIND_KEY) HandleKey(*action);
    }
    RETURN_IF_ERROR(*mResult);
    for (UINTN index = 0; index < mItems.size(); ++index) {
      const std::u16string_view text = mFields[index].Text.View();
      StoreWideText({mItems[index].Buffer, text.size() + 1}, text);
    }
    return EFI_SUCCESS;
  }

 private:
  void Draw(const TextCursor& cursor) {
    Ignore(mWindow.Draw());
    for (TUI_POPUP_EDIT& field : mFields) {
      field.Focused = &field == &mFields[mFocus];
      Ignore(field.Draw());
    }
    ScreenFlush();
    const TUI_POPUP_EDIT& field = mFields[mFocus];
    if (field.Text.View().size() == field.Text.Capacity()) return cursor.Hide();
    cursor.Show(field.Column + 1 + TextCells(VisibleText(field)), field.Row, field.Attribute());
  }

  void HandleKey(TUI_ACTION& key) {
    const UINTN last = mFields.size() - 1;
    switch (key.Code()) {
      case TUI_ACT_UP: mFocus -= std::min<UINTN>(mFocus, 1); break;
      case TUI_ACT_DOWN:
      case TUI_ACT_NEXT_FIELD: mFocus = std::min(mFocus + 1, last); break;
      case TUI_ACT_HOME: mFocus = 0; break;
      case TUI_ACT_END: mFocus = last; break;
      case TUI_ACT_ABORT: mResult = EFI_ABORTED; break;
      case TUI_ACT_SELECT:
        if (mFocus == last) mResult = EFI_SUCCESS;
        mFocus = std::min(mFocus + 1, last);
        break;
      default:
        if (key.Character() < u' ' || Accepts(key.Character())) Ignore(mFields[mFocus].HandleAction(key));
    }
  }

  bool Accepts(CHAR16 character) {
    switch (mItems[mFocus].Accepts) {
      case TextEntryClass::Digits: return IsDigit(character);
      case TextEntryClass::Letters: return IsLetter(character);
      case TextEntryClass::LettersAndDigits: return IsLetter(character) || IsDigit(character);
      case TextEntryClass::AskCallback: return !mValidate || mValidate(mFocus, character, mFields[mFocus].Text.Data());
      default: return true;
    }
  }

  std::span<TEXT_ENTRY_ITEM> mItems;
  TEXT_ENTRY_VALIDATE mValidate;
  TUI_POPUP_WINDOW mWindow;
  std::vector<TUI_POPUP_EDIT> mFields;
  UINTN mFocus = 0;
  std::optional<EFI_STATUS> mResult;
};

}  // namespace

EFI_STATUS TuiTextEntryBox(EFI_HII_HANDLE packageList, UINT16 titleId, TEXT_ENTRY_ITEM* items, UINT16 count,
                           TEXT_ENTRY_VALIDATE validate) {
  if (!packageList) return EFI_UNSUPPORTED;
  const ApplicationTpl level;
  if (!HiiReadStringCurrentLanguage(packageList, titleId) || count > gScreenRows) return EFI_UNSUPPORTED;
  const auto unusable = [](const TEXT_ENTRY_ITEM& item) { return !item.Buffer || item.MaxLength == 0; };
  if (!items || count == 0 || std::any_of(items, items + count, unusable)) return EFI_INVALID_PARAMETER;

  TextEntryBox box({items, count}, validate);
  RETURN_IF_ERROR(box.LayOut(packageList, GetConsoleString(packageList, titleId)));

  PoolPtr<SCREEN_BUFFER> saved = ScreenSave();
  const auto editDraw = std::exchange(gTuiPopupEditClass.Draw, TuiTextEntryFieldDraw);
  const EFI_STATUS status = box.TuiTextEntryLoop();
  gTuiPopupEditClass.Draw = editDraw;
  ScreenRestore(std::move(saved));
  // A request to leave that was made meanwhile stands.
  gTuiRedraw.Redraw = true;
  return status;
}
