// Setup proper, inside a graphical run.
#pragma once

#include "platform/uefi/types.h"

// The board's choice to leave its small mark out of the pages' headers.
extern bool gSetupHideSmallImage;

// Prepares the engine and builds the main pages, once in a run, and shows the advanced or the easy page.
EFI_STATUS GraphicalSetupStart();
// Drops a language that was chosen but not saved.
void GraphicalSetupLeave();
// Makes the present language the one that leaving goes back to.
void GraphicalSetupKeepLanguage();
// Shuts the engine down, if this run prepared it.
void GraphicalSetupEnd();
