// Forms of the board that setup shows elsewhere than their form set would put them.
#pragma once

#include "engine/core/forms/board_forms.h"
#include "engine/core/forms/setup_data_image.h"

struct FormName {
  EFI_GUID FormSet;
  UINT16 FormId;
};

// The tabs: they hang from page 0.
constexpr FormName gHiddenFormTable[] = {
    {SetupFormSetGuid, kFavouritesFormId}, {SetupFormSetGuid, kFirstFormId},   {SetupFormSetGuid, kTuningFormId},
    {SetupFormSetGuid, kAdvancedFormId},   {SetupFormSetGuid, kMonitorFormId}, {SetupFormSetGuid, kBootFormId},
    {SetupFormSetGuid, kToolsFormId},      {SetupFormSetGuid, kExitFormId},
};

// Never a tab, and never attached under another page.
constexpr FormName gFlaggedFormTable[] = {
    {SetupFormSetGuid, kMainFormId},
    {SetupFormSetGuid, kUnattachedFormId},
    {Guid("941BC855-BF7E-4FCB-882F-7AEAD15C9D47"), 0},
};

void SetupHideConfiguredForms();
