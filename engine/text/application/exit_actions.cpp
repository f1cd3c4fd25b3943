#include "engine/text/application/exit_actions.h"

#include "engine/core/hooks.h"
#include "engine/core/upper_layers.h"
#include "engine/core/variables/defaults.h"
#include "engine/core/variables/save.h"
#include "engine/text/application/application.h"
#include "engine/text/dialogs/message_box.h"

namespace {

bool Save(const SETUP_MESSAGE& question) {
  const bool saved = SetupSaveValues(&question);
  gSavedInSetup |= saved;
  return saved;
}

void SaveUserDefaults() {
  if (!TuiUserAgrees(MSG_SAVE_USER_DEFAULTS)) return;
  const EFI_STATUS status = UserDefaultsSave();
  if (EFI_ERROR(status) && status != EFI_ABORTED) SetupReportSaveFailure();
}

void RestoreUserDefaults() {
  if (!TuiUserAgrees(MSG_RESTORE_USER_DEFAULTS)) return;
  UserDefaultsApply();
  gTuiRedraw.Redraw = true;
}

void ResetWithoutSaving() {
  if (!TuiUserAgrees(MSG_RESET_WITHOUT_SAVING)) return;
  gSavedInSetup = false;
  gResetPending = gTuiRedraw.Leave = true;
}

void LoadPreviousValues() {
  const EFI_STATUS status = SetupLoadPreviousValues(/*confirm=*/true);
  if (EFI_ERROR(status) && status != EFI_ABORTED) SetupReportSaveFailure();
}

}  // namespace

void TuiExitActionRun(EXIT_ACTION action) {
  switch (action) {
    case EXIT_ACTION_SAVE_AND_EXIT: gTuiRedraw.Leave = Save(MSG_SAVE_AND_EXIT); return;
    case EXIT_ACTION_EXIT_WITHOUT_SAVING: gTuiRedraw.Leave = SetupDiscardAndExit(); return;
    case EXIT_ACTION_SAVE_VALUES: Save(MSG_SAVE_VALUES); return;
    case EXIT_ACTION_LOAD_PREVIOUS_VALUES: return LoadPreviousValues();
    case EXIT_ACTION_LOAD_OPTIMIZED_DEFAULTS:
      return HookInvokeWithArgs(HOOK_LOAD_DEFAULTS, LoadDefaultsHookDefault, &gVarCacheStdDefaults,
                                reinterpret_cast<UINTN>(&MSG_LOAD_OPTIMIZED_DEFAULTS));
    case EXIT_ACTION_SAVE_USER_DEFAULTS: return SaveUserDefaults();
    case EXIT_ACTION_RESTORE_USER_DEFAULTS: return RestoreUserDefaults();
    case EXIT_ACTION_SAVE_AND_RESET: gTuiRedraw.Leave = SetupSaveAndReset(); return;
    case EXIT_ACTION_RESET_WITHOUT_SAVING: return ResetWithoutSaving();
    default: return;
  }
}

bool TuiLeavePage(EFI_BROWSER_ACTION_REQUEST request) {
  if (!gTuiApplication || !gTextSetupPage) return false;
  switch (request) {
    case EFI_BROWSER_ACTION_REQUEST_RESET: TuiExitActionRun(EXIT_ACTION_RESET_WITHOUT_SAVING); break;
    case EFI_BROWSER_ACTION_REQUEST_SUBMIT: TuiExitActionRun(EXIT_ACTION_SAVE_AND_EXIT); break;
    case EFI_BROWSER_ACTION_REQUEST_EXIT: TuiExitActionRun(EXIT_ACTION_EXIT_WITHOUT_SAVING); break;
    case EFI_BROWSER_ACTION_REQUEST_FORM_SUBMIT_EXIT:
    case EFI_BROWSER_ACTION_REQUEST_FORM_DISCARD_EXIT: gTuiApplication->CurrentPage().GoBack(); break;
    default: break;
  }
  return true;
}
