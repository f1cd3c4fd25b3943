// Turning a form set into pages, controls and variables.
#pragma once

#include "engine/core/forms/forms_package.h"

// Appends to the active tables. While pages are pending removal the form set is taken for their update: a form with as
// many controls as before goes back into its old records, and a form that was not there before is left out.
//
// EFI_ABORTED for a form set that is not meant for setup, which adds nothing, and for the driver-health form set, whose
// pages are added but not listed.
EFI_STATUS FormSetParse(EFI_HII_HANDLE handle, const FormsPackage& package);
