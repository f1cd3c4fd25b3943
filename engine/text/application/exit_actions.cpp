#include "engine/text/application/exit_actions.h"

#include "engine/core/hooks.h"
#include "engine/core/variables/defaults.h"
#include "engine/core/variables/save.h"
#include "engine/text/application/redraw.h"
#include "engine/text/dialogs/message_box.h"

namespace {

bool UserAgrees(const SETUP_MESSAGE& question) {
  return TuiMessageBoxRun(question, MessageBoxType::YesNo) == kAcceptButton;
}

bool Save(const SETUP_MESSAGE& question) {
  const bool saved = SetupSaveValues(&question);
  gSavedInSetup |= saved;
  return saved;
}

void SaveUserDefaults() {
  if (!UserAgrees(MSG_SAVE_USER_DEFAULTS)) return;
  const EFI_STATUS status = UserDefaultsSave();
  if (EFI_ERROR(status) && status != EFI_ABORTED) SetupReportSaveFailure();
}

void RestoreUserDefaults() {
  if (!UserAgrees(MSG_RESTORE_USER_DEFAULTS)) return;
  UserDefaultsApply();
  gTuiRedraw.Redraw = true;
}

void ResetWithoutSaving() {
  if (!UserAgrees(MSG_RESET_WITHOUT_SAVING)) return;
  gSavedInSetup = false;
  gResetPending = gTuiRedraw.Leave = true;
}

}  // namespace

void TuiExitActionRun(TuiExitAction action) {
  switch (action) {
    case TuiExitAction::SaveAndExit: gTuiRedraw.Leave = Save(MSG_SAVE_AND_EXIT); return;
    case TuiExitAction::ExitWithoutSaving: gTuiRedraw.Leave = SetupDiscardAndExit(); return;
    case TuiExitAction::SaveValues: Save(MSG_SAVE_VALUES); return;
    case TuiExitAction::LoadPreviousValues: return Ignore(SetupLoadPreviousValues(/*confirm=*/true));
    case TuiExitAction::LoadOptimizedDefaults:
      return HookInvokeWithArgs(HOOK_LOAD_DEFAULTS, LoadDefaultsHookDefault, &gVarCacheStdDefaults,
                                reinterpret_cast<UINTN>(&MSG_LOAD_OPTIMIZED_DEFAULTS));
    case TuiExitAction::SaveUserDefaults: return SaveUserDefaults();
    case TuiExitAction::RestoreUserDefaults: return RestoreUserDefaults();
    case TuiExitAction::SaveAndReset: gTuiRedraw.Leave = SetupSaveAndReset(); return;
    case TuiExitAction::ResetWithoutSaving: return ResetWithoutSaving();
  }
}
