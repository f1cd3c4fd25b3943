// Everything that changes or leaves setup as a whole. Each action asks first, and the answer carries it out.
// Those that the engine calls are in engine/core/graphical_setup.h.
#pragma once

#include "engine/core/graphical_setup.h"

void ActionSaveValues();
void ActionLoadPreviousValues();
void ActionLoadOptimizedDefaults();
void ActionSaveUserDefaults();
void ActionRestoreUserDefaults();
// Asks whether to leave the advanced page without saving; Ok goes back to the start page.
void ActionExitToStartPage();
// Asks to save and reset. A change that needs a reset must not be booted past.
void ActionSaveAndReset();

// Saves what the pages hold of their own, then every changed variable, and only then the favourites. When the variables
// are refused or fail, the user has been told and the current page is shown, with the edits kept.
[[nodiscard]] bool SetupSaveEverything();
// False when a store failed: the user has been told, and the current page is shown. A refusal has been explained
// already by the check that made it.
[[nodiscard]] bool SetupStoreSucceeded(EFI_STATUS status);
// End the main loop.
void SetupLeave();
void SetupLeaveAndReset();
// Drops the edits first.
void SetupDiscardAndLeave();
