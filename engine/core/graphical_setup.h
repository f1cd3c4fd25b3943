#pragma once

#include "platform/uefi/types.h"

// What the engine needs of the graphical setup, which implements it.

// Runs setup, or only the boot menu in that boot phase. Returns unless setup ends in a reset.
EFI_STATUS GraphicalSetupEnter();
// What must precede any graphical screen, the password gate among it. Only the first call does anything.
void GraphicalSetupPrepare();
EFI_STATUS GopModeSelectFromEdid();

// Each asks the user before it acts.
void ActionSaveAndExit();
void ActionExitWithoutSaving();
void ActionResetWithoutSaving();
// Runs the row of the exit-action table that has this id, if there is one.
void ExitActionRun(UINT16 id);
// Leaves the form that is shown.
EFI_STATUS FormExitRequest();

// For form sets that come and go while setup runs. Pages are named by their index.
//
// The page is about to lose its form: its node is to be hidden for good. The index may come back with new controls.
void AdvancedPageRemoveForm(UINTN page);
// After a form set was parsed: points the remaining nodes at their records again.
void PageTreeRebindControls();
void AdvancedPageBuildForms(UINTN firstPage, UINTN endPage);
void AdvancedPageOpenForm(UINTN page);
