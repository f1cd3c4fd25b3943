// The variables behind the board's menus.
#pragma once

#include "tools/hii/setup_data_builder.h"

namespace board::menus {

using tools::VarStore;

extern const VarStore gSetup, gTuning, gDevices, gFans, gPasswords, gTimeout, gLanguage, gNetworkStack, gSecureBoot,
    gSecureBootState, gSetupMode, gSecureBootKeys;
extern const VarStore gBootOrder, gDriverOrder, gLegacyOrder, gDriveSecurity, gAccessLevel;

// A condition that tests one of these gives its control a special meaning: one instance for each thing counted, an
// exit action, or a program to start.
extern const VarStore gLanguages, gBootOptionCount, gBootMenuCount, gDriverOptionCount, gLegacyGroupCount;
extern const VarStore gLegacyDeviceCount, gFormSetCount, gHealthDriverCount, gHealthControllerCount;
extern const VarStore gExitAction, gShell;

std::vector<VarStore> AllStores();

tools::SetupData DescribeSetupData(const tools::EncodedFormSet& formSet);

// The variables of a new board, "StdDefaults" among them. Each is a GUID, UINT32 attributes, a UCS-2 name with its NUL,
// a UINT16 size and the value.
tools::Blob InitialVariables(const tools::EncodedFormSet& formSet);

}  // namespace board::menus
