// Adding to the active tables while the database is built or updated.
#pragma once

#include "engine/core/forms/forms_package.h"

// These two keep what they are given until TablesFree, since the pages point at it.
SETUP_CONTROL_RECORD* ControlAreaAppend(SETUP_CONTROL_RECORD control);
const FormsPackage* FormsPackageKeep(std::unique_ptr<FormsPackage> package);

SETUP_PAGE_RECORD& PageAppend(SETUP_PAGE_RECORD page);
UINT32 VariableAppend(SETUP_VARIABLE_RECORD variable);
UINT16 FormSetRowFindOrAdd(const SETUP_FORMSET_ROW& row);

// Page 0 lists the top-level pages: first those that the image brought, then those given to EntryPageAppend.
extern UINTN gEntryPageCount;
void EntryPageAppend(const SETUP_PAGE_RECORD& destination);

void TablesFree();

// Tells the user of a limit that was passed, without waiting for an answer.
void SetupShowUnrecoverableError(UINT16 text);
