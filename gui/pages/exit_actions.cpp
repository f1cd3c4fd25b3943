#include "gui/pages/exit_actions.h"

#include "base/text.h"
#include "engine/core/boot/boot_launch.h"
#include "engine/core/boot/boot_paths.h"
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
#include "gui/pages/launch.h"
#include "gui/pages/model/boot_order_edit.h"
#include "gui/pages/model/main_pages.h"
#include "gui/pages/model/page_show.h"
#include "gui/pages/popups/message_box.h"
#include "gui/pages/popups/password_popup.h"
#include "gui/pages/update_utility.h"
#include "gui/toolkit/desktop.h"

namespace {

struct ExitAction {
  UINT16 Id;
  void (*Handler)();
};

constexpr ExitAction gExitActionTable[] = {
    {1, ActionSaveAndExit},
    {2, ActionExitWithoutSaving},
    {3, ActionSaveValues},
    {4, ActionLoadPreviousValues},
    {5, ActionLoadOptimizedDefaults},
    {6, ActionSaveUserDefaults},
    {7, ActionRestoreUserDefaults},
    {9, ChangeReviewShow},
    {10, ActionResetWithoutSaving},
    {0x27, UpdateUtilityActionHandler},
};

bool EasyPageIsCurrent() { return gCurrentPage && gCurrentPage == gSyPageRoot; }

// A refusal has been explained already by the check that made it.
bool Succeeded(EFI_STATUS status) {
  if (!EFI_ERROR(status)) return true;
  PageShowCurrent();
  if (status != EFI_ABORTED) MsgBoxShow(MSG_SAVE_FAILED);
  return false;
}

void SaveAndStay() {
  if (!Succeeded(SetupSaveValuesNoPrompt())) return;
  GraphicalSetupKeepLanguage();
  gSavedInSetup = true;
  PageShowCurrent();
}

void SaveUserDefaults() {
  if (!Succeeded(UserDefaultsSave())) return;
  GraphicalSetupKeepLanguage();
  PageShowCurrent();
}

void ReloadStoredValues() {
  BootOrderEditDrop();
  Ignore(SetupLoadPreviousValues());  // it fails only when it asks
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

void LaunchShell() {
  const auto shell = [] {
    const EFI_STATUS status = BootLaunchFirmwareFile(kShellFile);
    return EFI_ERROR(status) ? BootLaunchFilePath(kRemovableMediaLoader) : status;
  };
  if (!EFI_ERROR(PageLaunch(shell))) PageShowCurrent();
}

}  // namespace

void ActionSaveAndExit() { MsgBoxConfirm(MSG_SAVE_AND_EXIT, CONFIRM_SAVE_AND_EXIT); }
void ActionExitWithoutSaving() { MsgBoxConfirm(MSG_EXIT_WITHOUT_SAVING, CONFIRM_EXIT_WITHOUT_SAVING); }
void ActionSaveValues() { MsgBoxConfirm(MSG_SAVE_VALUES, CONFIRM_SAVE_VALUES); }
void ActionLoadPreviousValues() { MsgBoxConfirm(MSG_LOAD_PREVIOUS_VALUES, CONFIRM_LOAD_PREVIOUS); }
void ActionLoadOptimizedDefaults() { MsgBoxConfirm(MSG_LOAD_OPTIMIZED_DEFAULTS, CONFIRM_LOAD_OPTIMIZED); }
void ActionSaveUserDefaults() { MsgBoxConfirm(MSG_SAVE_USER_DEFAULTS, CONFIRM_SAVE_USER_DEFAULTS); }
void ActionRestoreUserDefaults() { MsgBoxConfirm(MSG_RESTORE_USER_DEFAULTS, CONFIRM_RESTORE_USER_DEFAULTS); }
void ActionResetWithoutSaving() { MsgBoxConfirm(MSG_RESET_WITHOUT_SAVING, CONFIRM_RESET_WITHOUT_SAVING); }

void ExitActionRun(UINT16 id) {
  for (const ExitAction& action : gExitActionTable) {
    if (action.Id == id) return action.Handler();
  }
}

bool SetupSaveEverything() {
  if (EasyPageIsCurrent()) {
    SyTuningCommit();
    SyBootOrderToCache();
  }
  if (!Succeeded(SetupSaveValuesNoPrompt())) return false;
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

void MsgBoxOnOk(CONFIRM_CODE code) {
  switch (code) {
    case CONFIRM_SAVE_AND_EXIT:
      if (SetupSaveEverything()) SetupLeave();
      break;
    case CONFIRM_SAVE_AND_RESET:
      if (SetupSaveEverything()) SetupLeaveAndReset();
      break;
    case CONFIRM_EXIT_WITHOUT_SAVING:
      Discard();
      SetupLeave();
      break;
    case CONFIRM_RESET_WITHOUT_SAVING:
      gSavedInSetup = false;
      SetupLeaveAndReset();
      break;
    case CONFIRM_ESC_EXIT:
      Discard();
      PageMakeCurrent(gStartPageRoot);
      break;
    case CONFIRM_SAVE_BOOT_PRIORITY:
      if (Succeeded(BootOrderEditSave())) PageMakeCurrent(gStartPageRoot);
      break;
    case CONFIRM_BACK_TO_START: PageShow(gStartPageRoot); break;
    case CONFIRM_SAVE_VALUES: SaveAndStay(); break;
    case CONFIRM_LOAD_PREVIOUS: LoadPreviousValues(); break;
    case CONFIRM_LOAD_OPTIMIZED: LoadOptimizedDefaults(); break;
    case CONFIRM_SAVE_USER_DEFAULTS: SaveUserDefaults(); break;
    case CONFIRM_RESTORE_USER_DEFAULTS: RestoreUserDefaults(); break;
    case CONFIRM_PASSWORD_COMMIT: PasswordPopupRemovePassword(); break;
    case CONFIRM_PASSWORD_RETRY: PasswordPopupRetry(); break;
    case CONFIRM_LAUNCH_SHELL: LaunchShell(); break;
    case CONFIRM_HELP:
    case CONFIRM_NO_FILE:
    case CONFIRM_NOTE_LIMIT: PageShowCurrent(); break;
  }
}

void MsgBoxOnCancel(CONFIRM_CODE code) {
  switch (code) {
    case CONFIRM_SAVE_BOOT_PRIORITY: PageShow(gBootPriorityPopupRoot); break;
    case CONFIRM_BACK_TO_START: PageShow(gBootMenuPopupRoot); break;
    case CONFIRM_PASSWORD_COMMIT: PasswordPopupRetry(); break;
    case CONFIRM_LAUNCH_SHELL: PageMakeCurrent(gStartPageRoot); break;
    default: PageShowCurrent(); break;
  }
}
