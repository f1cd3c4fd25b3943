#include "gui/pages/function_keys.h"

#include "engine/text/dialogs/key_map.h"
#include "gui/pages/advanced/advanced_page.h"
#include "gui/pages/advanced/change_review.h"
#include "gui/pages/board/favourites.h"
#include "gui/pages/board/screen_capture.h"
#include "gui/pages/easy/easy_page.h"
#include "gui/pages/easy/fan_page.h"
#include "gui/pages/exit_actions.h"
#include "gui/pages/model/boot_order_edit.h"
#include "gui/pages/model/main_pages.h"
#include "gui/pages/model/page_show.h"
#include "gui/pages/popups/message_box.h"
#include "platform/uefi/console.h"

namespace {

struct HOT_KEY_ENTRY {
  UINT16 ScanCode;
  void (*Handler)();
};

constexpr HOT_KEY_ENTRY gHotKeyTable[] = {
    {SCAN_F1, HelpHotKeyF1},          {SCAN_F2, LoadPreviousHotKeyF2}, {SCAN_F3, FavHotKeyF3},
    {SCAN_F5, LoadOptimizedHotKeyF5}, {SCAN_F6, FanPageHotKeyF6},      {SCAN_F7, ModeSwitchHotKeyF7},
    {SCAN_F8, BootMenuHotKeyF8},      {SCAN_F10, SaveHotKeyF10},       {SCAN_F12, ScreenCaptureHotKeyF12},
    {SCAN_ESC, ExitHotKeyEsc},
};

bool AdvancedPageIsShown() { return gShownPage && gShownPage == gAdvancedPageRoot; }

}  // namespace

void GraphicalHotKeyDispatch(const DesktopKey& key) {
  if (key.UnicodeChar != 0 || !KeyShiftStateMatches(key.ShiftState, 0)) return;
  for (const HOT_KEY_ENTRY& entry : gHotKeyTable) {
    if (entry.ScanCode == key.ScanCode) return entry.Handler();
  }
}

void HelpHotKeyF1() {
  if (AdvancedPageIsShown()) MsgBoxConfirm({kStrKeyHelpTitle, kStrKeyHelp});
}

void LoadPreviousHotKeyF2() {
  if (AdvancedPageIsShown()) ActionLoadPreviousValues();
}

void LoadOptimizedHotKeyF5() {
  if (SetupPageIsShown()) ActionLoadOptimizedDefaults();
}

void SaveHotKeyF10() {
  if (!SetupPageIsShown()) return;
  SyBootOrderToCache();
  ChangeReviewShow();
}

void ExitHotKeyEsc() {
  if (AdvancedPageIsShown()) return ActionExitToStartPage();
  PageShowCurrent();
}
