// Everything that changes or leaves setup as a whole. Each action asks first, and the answer carries it out.
// Those that the engine calls are in engine/core/graphical_setup.h.
#pragma once

#include "engine/core/graphical_setup.h"

enum CONFIRM_CODE : UINT8 {
  CONFIRM_SAVE_AND_EXIT,
  CONFIRM_EXIT_WITHOUT_SAVING,
  CONFIRM_SAVE_VALUES,
  CONFIRM_LOAD_PREVIOUS,
  CONFIRM_LOAD_OPTIMIZED,
  CONFIRM_SAVE_USER_DEFAULTS,
  CONFIRM_RESTORE_USER_DEFAULTS,
  CONFIRM_SAVE_AND_RESET,
  CONFIRM_RESET_WITHOUT_SAVING,
  CONFIRM_SAVE_BOOT_PRIORITY,
  CONFIRM_ESC_EXIT,  // discards, and goes to the start page
  CONFIRM_PASSWORD_COMMIT,
  CONFIRM_PASSWORD_RETRY,
  CONFIRM_HELP,
  CONFIRM_NO_FILE,
  CONFIRM_BACK_TO_START,
  CONFIRM_NOTE_LIMIT,
  CONFIRM_LAUNCH_SHELL,
};

void MsgBoxOnOk(CONFIRM_CODE code);
void MsgBoxOnCancel(CONFIRM_CODE code);

void ActionSaveValues();
void ActionLoadPreviousValues();
void ActionLoadOptimizedDefaults();
void ActionSaveUserDefaults();
void ActionRestoreUserDefaults();

// Saves what the pages hold of their own, then every changed variable, and only then the favourites. When the variables
// are refused or fail, the user has been told and the current page is shown, with the edits kept.
[[nodiscard]] bool SetupSaveEverything();
// Ends the main loop.
void SetupLeave();
void SetupLeaveAndReset();
