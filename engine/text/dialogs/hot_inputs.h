// Keys and screen areas that work anywhere in the text application. Both report TUI_REQUEST_NOTIFY, and then clear
// the action.
#pragma once

#include <array>

#include "engine/text/dialogs/object.h"

class TUI_HOTKEY : public TUI_OBJECT {
 public:
  explicit TUI_HOTKEY(const POPUP_HOT_KEY& key) : mKey(key) {}

  EFI_STATUS HandleAction(TUI_ACTION& action) override;

 private:
  POPUP_HOT_KEY mKey;
};

enum class HotClickArea { Page, Help, Legend };

// The edges belong to the area.
struct HOTCLICK_ROW {
  UINTN ScreenColumns;  // the row holds on a screen of this width
  HotClickArea Area;
  UINT32 Left;
  UINT32 Top;
  UINT32 Right;
  UINT32 Bottom;
};

inline constexpr std::array<HOTCLICK_ROW, 6> gTuiHotClickTable = {{
    {100, HotClickArea::Page, 1, 3, 65, 29},
    {100, HotClickArea::Help, 67, 3, 99, 14},
    {100, HotClickArea::Legend, 67, 16, 99, 29},
    {80, HotClickArea::Page, 1, 3, 52, 21},
    {80, HotClickArea::Help, 54, 3, 78, 11},
    {80, HotClickArea::Legend, 54, 13, 78, 21},
}};

class TUI_HOTCLICK : public TUI_OBJECT {
 public:
  // `currentPage` is the application's page index: nothing is clickable around a modal form.
  TUI_HOTCLICK(const HOTCLICK_ROW& row, const UINT16& currentPage) : Row(row), mCurrentPage(currentPage) {}

  EFI_STATUS HandleAction(TUI_ACTION& action) override;

  const HOTCLICK_ROW Row;

 private:
  const UINT16& mCurrentPage;
};
