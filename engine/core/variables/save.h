// Saving, discarding and resetting the values of all of setup, or of one form.
#pragma once

#include "engine/core/forms/records.h"
#include "engine/core/variables/setup_messages.h"
#include "engine/core/variables/variable_cache.h"

constexpr EFI_GUID gSaveStartSignalGuid = Guid("F7AE935C-E0CF-42C6-A634-E92D73AEB107");
constexpr EFI_GUID gSaveDoneSignalGuid = Guid("D84BEFF0-159A-4B60-9AB9-AC5C474BD3B1");
constexpr EFI_GUID gBootOrderChangedSignalGuid = Guid("1B6BC809-C986-4937-934F-1EA58622FE50");
constexpr EFI_GUID gDefaultsLoadedSignalGuid = Guid("855FBEB3-0535-4A69-9B6C-2A90E5739707");
constexpr EFI_GUID gPreviousValuesLoadedSignalGuid = Guid("AD138458-C1BF-4D2A-A806-6DFDA004024F");

extern bool gResetPending;  // the system resets when setup ends
extern bool gSavedInSetup;  // values were saved during this visit, so discarding no longer cancels that reset

// Writes every variable. EFI_ABORTED when a NO_SUBMIT_IF refused: the user has been told, and nothing was written. Any
// other failure is that of a write: the rest was written, and the caller must tell the user (MSG_SAVE_FAILED).
EFI_STATUS SetupSaveValuesNoPrompt();
void SetupReportSaveFailure();

// One variable's part of a save.
EFI_STATUS VariableSave(UINT32 index);

// The text setup's forms of it, with text message boxes. True when done.
bool SetupSaveValues(const SETUP_MESSAGE* confirmation);
bool SetupSaveAndReset();
bool SetupDiscardAndExit();

// EFI_ABORTED when the user declines. Any other failure is that of reading the values again, or of storing again the
// language that the last save left: the caller must tell the user.
EFI_STATUS SetupLoadPreviousValues(bool confirm = false);
void SetupLoadDefaults(const VariableCache& defaults, const SETUP_MESSAGE* confirmation = nullptr);

// True when a check objects; its message has then been shown.
bool PageReportInconsistency(UINTN page);
bool SetupCheckNoSubmit();

// Stores, or takes back from storage, the questions of a page and of all the pages that its REFs lead to.
EFI_STATUS FormSubmitPage(UINTN page);
EFI_STATUS FormDiscardPage(UINTN page);

// What a reset button does: gives the questions on the control's page their values of one default store.
EFI_STATUS PageApplyDefaultStore(const SETUP_CONTROL_RECORD& control, UINT16 defaultId);

// The default of HOOK_LOAD_DEFAULTS: SetupLoadDefaults of a VariableCache and an optional SETUP_MESSAGE.
inline void LoadDefaultsHookDefault(void* defaults, UINTN confirmation) {
  SetupLoadDefaults(*static_cast<const VariableCache*>(defaults), reinterpret_cast<const SETUP_MESSAGE*>(confirmation));
}
