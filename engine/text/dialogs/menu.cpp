#include <algorithm>
#include <optional>
#include <span>

#include "engine/core/console_strings.h"
#include "engine/core/hii_strings.h"
#include "engine/text/dialogs/post_dialogs.h"
#include "engine/text/dialogs/selection_list.h"

namespace {

bool SameRow(const POST_MENU_ITEM& a, const POST_MENU_ITEM& b) {
  return a.Text == b.Text && a.Kind == b.Kind && a.Callback == b.Callback && a.Context == b.Context &&
         a.Key.ScanCode == b.Key.ScanCode && a.Key.UnicodeChar == b.Key.UnicodeChar &&
         a.Key.ShiftState == b.Key.ShiftState;
}

bool IsAbortKey(const POST_MENU_ITEM& item) { return item.Kind == POST_MENU_ITEM_KIND::HiddenAbortKey; }

// A menu over its caller's items, which their callbacks may change while it is open.
class Menu {
 public:
  Menu(EFI_HII_HANDLE strings, UINT16 titleId, UINT16 helpId, std::span<POST_MENU_ITEM> items)
      : mItems(items), mSetup{.Handle = strings, .Title = titleId, .Footer = helpId, .Rows = {}} {
    ReadItems();
    mList.SetList(mSetup);
    mList.SetCallback([this](const TUI_CONTROL_REQUEST& request) {
      if (const auto* choice = std::get_if<TUI_REQUEST_CHOICE>(&request)) Choose(choice->Index);
    });
  }

  EFI_STATUS Run(UINT16& selection) {
    if (mList.VisibleCount() == 0) return EFI_UNSUPPORTED;
    Highlight(mList.IsSelectable(selection) ? selection : 0);
    TUI_INPUT_ACTION input;
    while (!mResult) {
      input.ClearAction();
      Ignore(mList.Draw());
      ScreenFlush();
      if (EFI_ERROR(input.GetAction()) || input.Kind != TUI_KIND_KEY) continue;
      // An item's callback may look at the selection, so it is current before and after.
      selection = mItemOfRow[mList.Current];
      Ignore(mList.HandleAction(input));
      selection = mItemOfRow[mList.Current];
      if (Aborts(input)) mResult = EFI_ABORTED;
    }
    return *mResult;
  }

 private:
  void ReadItems() {
    mItemOfRow.clear();
    mSetup.Rows.clear();
    for (const bool hidden : {false, true}) {
      // There are at most 0xFFFF items.
      for (size_t index = 0; index < mItems.size(); ++index) {
        POST_MENU_ITEM& item = mItems[index];
        if (item.Text == POST_MENU_ITEM::kHiddenText && !IsAbortKey(item)) item.Kind = POST_MENU_ITEM_KIND::Hidden;
        if (MenuItemIsHidden(item) != hidden) continue;
        mItemOfRow.push_back(static_cast<UINT16>(index));
        mSetup.Rows.push_back(item);
      }
    }
  }

  // The row itself when it can be selected, else the next that can.
  void Highlight(UINT16 row) {
    mList.Current = row < mList.VisibleCount() ? row : 0;
    if (!mList.IsSelectable(mList.Current)) mList.Step(/*down=*/true);
  }

  void Choose(UINT16 row) {
    if (const POST_MENU_ITEM item = mList.Rows[row]; item.Callback) {
      const bool highlighted = row == mList.Current;
      UINT16 wanted = row;
      item.Callback(item.Context, &mList, &wanted);
      if (wanted < mList.Rows.size()) row = wanted;
      Refresh(highlighted ? row : mList.Current);
    }
    if (!mList.Rows[row].Callback) mResult = EFI_SUCCESS;
  }

  void Refresh(UINT16 highlight) {
    ReadItems();
    const bool newTitle = mSetup.Title != 0 && GetConsoleString(mSetup.Handle, mSetup.Title) != mList.Title;
    if (newTitle || !std::ranges::equal(mSetup.Rows, mList.Rows, SameRow)) mList.SetList(mSetup);
    Highlight(highlight);
  }

  // Esc ends only a menu that names no abort keys of its own.
  bool Aborts(const TUI_ACTION& key) const {
    if (std::ranges::none_of(mList.Rows, IsAbortKey)) return key.Code() == TUI_ACT_ABORT;
    return std::ranges::any_of(mList.Rows, [&](const auto& row) { return IsAbortKey(row) && key.Matches(row.Key); });
  }

  std::span<POST_MENU_ITEM> mItems;
  std::vector<UINT16> mItemOfRow;
  TUI_LIST_SETUP mSetup;
  TUI_SELECTION_LIST mList;
  std::optional<EFI_STATUS> mResult;
};

}  // namespace

EFI_STATUS TuiOptionListBox(EFI_HII_HANDLE packageList, UINT16 titleId, UINT16 helpId, POST_MENU_ITEM* items,
                            UINT16 count, UINT16* selection) {
  if (!items || !selection) return EFI_INVALID_PARAMETER;
  return Menu(packageList ? packageList : gSetupHiiHandle, titleId, helpId, {items, count}).Run(*selection);
}
