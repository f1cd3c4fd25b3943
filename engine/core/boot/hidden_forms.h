// Forms of the board that setup shows elsewhere than their form set would put them.
#pragma once

#include "platform/uefi/types.h"

struct FormName {
  EFI_GUID FormSet;
  UINT16 FormId;
};

constexpr EFI_GUID kBoardFormSet = Guid("7B59104A-C00D-4158-87FF-F04D6396A915");

// The tabs: they hang from page 0.
constexpr FormName gHiddenFormTable[] = {
    {kBoardFormSet, 10003}, {kBoardFormSet, 10004}, {kBoardFormSet, 10009}, {kBoardFormSet, 10010},
    {kBoardFormSet, 10013}, {kBoardFormSet, 10015}, {kBoardFormSet, 10017}, {kBoardFormSet, 10018},
};

// Never a tab, and never attached under another page.
constexpr FormName gFlaggedFormTable[] = {
    {kBoardFormSet, 10001},
    {kBoardFormSet, 10019},
    {Guid("941BC855-BF7E-4FCB-882F-7AEAD15C9D47"), 0},
};

void SetupHideConfiguredForms();
