// The exit actions with text message boxes. The graphical setup's own need its screen, which does not exist while the
// text application runs.
#pragma once

#include "platform/uefi/types.h"

// The values that the forms' exit links compare with.
enum class TuiExitAction : UINT16 {
  SaveAndExit = 1,
  ExitWithoutSaving = 2,
  SaveValues = 3,
  LoadPreviousValues = 4,
  LoadOptimizedDefaults = 5,
  SaveUserDefaults = 6,
  RestoreUserDefaults = 7,
  SaveAndReset = 9,
  ResetWithoutSaving = 10,
};

// Asks the user first. Any other id does nothing.
void TuiExitActionRun(TuiExitAction action);
