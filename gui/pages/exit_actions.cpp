#include "gui/pages/exit_actions.h"

#include "base/text.h"
#include "engine/core/forms/exit_links.h"
#include "engine/core/hii_strings.h"
#include "engine/core/hooks.h"
#include "engine/core/variables/defaults.h"
#include "engine/core/variables/save.h"
#include "gui/pages/advanced/change_review.h"
#include "gui/pages/board/board_info.h"
#include "gui/pages/board/favourites.h"
#include "gui/pages/board/start_page.h"
#include "gui/pages/easy/easy_page.h"
#include "gui/pages/graphical_start.h"
#include "gui/pages/model/boot_order_edit.h"
#include "gui/pages/model/main_pages.h"
#include "gui/pages/model/page_show.h"
#include "gui/pages/popups/message_box.h"
#include "gui/pages/update_utility.h"
#include "gui/toolkit/desktop.h"

namespace {

struct ExitAction {
  EXIT_ACTION Id;
  void (*Handler)();
};

constexpr ExitAction gExitActionTable[] = {
    {EXIT_ACTION_SAVE_AND_EXIT, ActionSaveAndExit},
    {EXIT_ACTION_EXIT_WITHOUT_SAVING, ActionExitWithoutSaving},
    {EXIT_ACTION_SAVE_VALUES, ActionSaveValues},
    {EXIT_ACTION_LOAD_PREVIOUS_VALUES, ActionLoadPreviousValues},
    {EXIT_ACTION_LOAD_OPTIMIZED_DEFAULTS, ActionLoadOptimizedDefaults},
    {EXIT_ACTION_SAVE_USER_DEFAULTS, ActionSaveUserDefaults},
    {EXIT_ACTION_RESTORE_USER_DEFAULTS, ActionRestoreUserDefaults},
    {EXIT_ACTION_SAVE_AND_RESET, ChangeReviewShow},  // whose Ok saves and resets
    {EXIT_ACTION_RESET_WITHOUT_SAVING, ActionResetWithoutSaving},
    {EXIT_ACTION_UPDATE_FIRMWARE, UpdateUtilityActionHandler},
};

bool EasyPageIsCurrent() { return gCurrentPage && gCurrentPage == gSyPageRoot; }

void SaveAndStay() {
  if (!SetupStoreSucceeded(SetupSaveValuesNoPrompt())) return;
  GraphicalSetupKeepLanguage();
  gSavedInSetup = true;
  PageShowCurrent();
}

void SaveUserDefaults() {
  if (!SetupStoreSucceeded(UserDefaultsSave())) return;
  GraphicalSetupKeepLanguage();
  PageShowCurrent();
}

// Whatever could not be read or stored again is still the user's to know of.
void ReloadStoredValues() {
  BootOrderEditDrop();
  if (EFI_ERROR(SetupLoadPreviousValues())) MsgBoxShow(MSG_SAVE_FAILED);
}

void Discard() {
  if (!gSavedInSetup) gResetPending = false;
  ReloadStoredValues();
  PageRefreshMainRoots();
  GraphicalSetupLeave();
  gSavedInSetup = false;
}

void LoadPreviousValues() {
  ReloadStoredValues();
  gStringLanguage = AsciiTextIn(gLanguageAtDefaultsLoad);
  PageRefreshMainPages();
  PageShowCurrentTab();
}

void LoadOptimizedDefaults() {
  HookInvokeWithArgs(HOOK_LOAD_DEFAULTS, LoadDefaultsHookDefault, &gVarCacheStdDefaults);
  SyTuningSnapshot();
  BootOrderEditDrop();
  if (EasyPageIsCurrent()) SyPageShowDefaults();
  PageRefreshMainRoots();
  PageShowCurrentTab();
}

void RestoreUserDefaults() {
  UserDefaultsApply();
  PageRefreshMainRoots();
  PageShowCurrentTab();
}

}  // namespace

void ActionSaveAndExit() {
  MsgBoxConfirm(MSG_SAVE_AND_EXIT, [] {
    if (SetupSaveEverything()) SetupLeave();
  });
}

void ActionSaveAndReset() {
  MsgBoxConfirm(MSG_SAVE_AND_RESET, [] {
    if (SetupSaveEverything()) SetupLeaveAndReset();
  });
}

void ActionExitWithoutSaving() { MsgBoxConfirm(MSG_EXIT_WITHOUT_SAVING, SetupDiscardAndLeave); }

void ActionExitToStartPage() {
  MsgBoxConfirm(MSG_EXIT_WITHOUT_SAVING, [] {
    Discard();
    PageMakeCurrent(gStartPageRoot);
  });
}

void ActionSaveValues() { MsgBoxConfirm(MSG_SAVE_VALUES, SaveAndStay); }
void ActionLoadPreviousValues() { MsgBoxConfirm(MSG_LOAD_PREVIOUS_VALUES, LoadPreviousValues); }
void ActionLoadOptimizedDefaults() { MsgBoxConfirm(MSG_LOAD_OPTIMIZED_DEFAULTS, LoadOptimizedDefaults); }
void ActionSaveUserDefaults() { MsgBoxConfirm(MSG_SAVE_USER_DEFAULTS, SaveUserDefaults); }
void ActionRestoreUserDefaults() { MsgBoxConfirm(MSG_RESTORE_USER_DEFAULTS, RestoreUserDefaults); }

void ActionResetWithoutSaving() {
  MsgBoxConfirm(MSG_RESET_WITHOUT_SAVING, [] {
    gSavedInSetup = false;
    SetupLeaveAndReset();
  });
}

void ExitActionRun(UINT16 id) {
  for (const ExitAction& action : gExitActionTable) {
    if (action.Id == id) return action.Handler();
  }
}

bool SetupStoreSucceeded(EFI_STATUS status) {
  if (!EFI_ERROR(status)) return true;
  PageShowCurrent();
  if (status != EFI_ABORTED) MsgBoxShow(MSG_SAVE_FAILED);
  return false;
}

bool SetupSaveEverything() {
  if (EasyPageIsCurrent()) {
    SyTuningCommit();
    SyBootOrderToCache();
  }
  if (!SetupStoreSucceeded(SetupSaveValuesNoPrompt())) return false;
  StartPageSaveLayout();
  // Setup is left next, and the list lives in memory only.
  if (EFI_ERROR(FavSave())) MsgBoxShow(MSG_SAVE_FAILED);
  return true;
}

void SetupLeave() { GetDesktopManager().Leave = true; }

void SetupLeaveAndReset() {
  gResetPending = true;
  SetupLeave();
}

void SetupDiscardAndLeave() {
  Discard();
  SetupLeave();
}
