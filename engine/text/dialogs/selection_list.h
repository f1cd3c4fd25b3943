#pragma once

#include <vector>

#include "base/pool.h"
#include "engine/text/dialogs/popup_window.h"
#include "engine/text/screen/screen.h"
#include "platform/uefi/post_ui.h"

struct TUI_LIST_SETUP {
  EFI_HII_HANDLE Handle = nullptr;
  UINT16 Title = 0;  // string ids; 0 for none
  UINT16 Footer = 0;
  std::vector<POST_MENU_ITEM> Rows;  // the visible ones first
};

constexpr bool MenuItemIsHidden(const POST_MENU_ITEM& item) {
  return item.Kind == POST_MENU_ITEM_KIND::Hidden || item.Kind == POST_MENU_ITEM_KIND::HiddenAbortKey;
}

// A pop-up in which one entry is picked: an option of a question, or a row of a menu. It reports TUI_REQUEST_CHOICE or
// TUI_REQUEST_CANCEL, and puts back the screen that it covered when it is destroyed.
class TUI_SELECTION_LIST : public TUI_POPUP_WINDOW {
 public:
  ~TUI_SELECTION_LIST() override;

  // Lists the options of a question.
  EFI_STATUS Initialize(const SETUP_CONTROL_RECORD& record) override;
  // Makes the list a menu. When called again, it first wipes the earlier one off the screen buffer.
  void SetList(const TUI_LIST_SETUP& setup);

  EFI_STATUS Draw() override;
  EFI_STATUS HandleAction(TUI_ACTION& action) override;

  bool IsSelectable(UINTN index) const;
  // Moves to the next selectable row, wrapping around.
  void Step(bool down);

  UINTN VisibleCount() const;
  UINTN FirstShown() const { return mFirstShown; }

  std::vector<POST_MENU_ITEM> Rows;  // of a question's options only Text is set
  UINT16 Current = 0;

 private:
  bool IsMenu() const { return WindowStyle == Style::Boxed; }
  bool IsSeparator(UINTN index) const;
  UINTN ShownCount() const { return Height - 2; }
  bool Scrolls() const { return VisibleCount() > ShownCount(); }

  void LayOut(UINT16 titleId);
  void ScrollToCurrent();
  void DrawScrollBar() const;
  void DrawRow(UINTN index, UINTN row) const;
  void ChooseByHotKey(const TUI_ACTION& key);

  PoolPtr<SCREEN_BUFFER> mSavedScreen;
  EFI_HII_HANDLE mRowStrings = nullptr;
  UINTN mFirstShown = 0;
};
