// Forms of the board that setup shows elsewhere than their form set would put them.
#pragma once

#include "engine/core/forms/setup_data_image.h"

struct FormName {
  EFI_GUID FormSet;
  UINT16 FormId;
};

// The tabs: they hang from page 0.
constexpr FormName gHiddenFormTable[] = {
    {SetupFormSetGuid, 10003}, {SetupFormSetGuid, 10004}, {SetupFormSetGuid, 10009}, {SetupFormSetGuid, 10010},
    {SetupFormSetGuid, 10013}, {SetupFormSetGuid, 10015}, {SetupFormSetGuid, 10017}, {SetupFormSetGuid, 10018},
};

// Never a tab, and never attached under another page.
constexpr FormName gFlaggedFormTable[] = {
    {SetupFormSetGuid, 10001},
    {SetupFormSetGuid, 10019},
    {Guid("941BC855-BF7E-4FCB-882F-7AEAD15C9D47"), 0},
};

void SetupHideConfiguredForms();
