// Building the active tables from the setup-data image and the HII database, and following that database's changes.
#pragma once

#include "engine/core/forms/records.h"

EFI_STATUS SetupDatabaseBuild();
// Closes the refresh events, frees what the build made and goes back to the image's tables. Harmless without a build.
void SetupDatabaseRestoreImage();
// For the shutdown, which must not be interrupted by a refresh while it frees the caches.
void RefreshEventsClose();

// The forms list the attached form sets by the count that is published as a volatile variable, so the current cache
// holds the engine's own count even when the variable could not be written.
void FormSetCountFillIn();

// Takes in the form sets that arrived, changed or left. The main loop calls it between two passes; it is cheap when
// nothing waits. Returns whether anything did.
bool FormSetServeNotifications();
// Gives up on the pages that are pending removal. EFI_UNSUPPORTED without a database.
EFI_STATUS FormSetFinishDynamicUpdate();

// The title and help of a package list's form set; none when the engine does not know the list.
std::optional<EFI_IFR_STATEMENT> HiiHandleGetFormSetStrings(EFI_HII_HANDLE handle);
