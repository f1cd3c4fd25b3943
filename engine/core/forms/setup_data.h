// Finding the setup-data image and reading its tables.
#pragma once

#include <vector>

#include "base/byte_reader.h"
#include "engine/core/forms/records.h"

extern SETUP_SCREEN_STRINGS gScreenStrings;
extern std::vector<SETUP_SPECIAL_CONTROL_RECORD> gSpecialControlList;

// Reads the image from the driver's firmware file. EFI_NOT_FOUND when the file has no such section.
EFI_STATUS SetupDataLoad(EFI_HANDLE imageHandle);
// Takes an image that is in memory already, and that must stay there.
void SetupDataUse(Bytes image);

// Makes the loaded image's pages, variables and form-set rows the active ones. Until SetupDatabaseBuild the pages have
// neither a handle nor controls.
void SetupDataIndex();

// The number of variables that the image names. Those from this index on were added by drivers' form sets.
UINT32 SetupDataVariableCount();

// The controls of one of the image's pages, not yet bound to a forms package.
struct PREBUILT_CONTROL {
  SETUP_CONTROL_RECORD Record;
  UINT32 Variable;
  UINT64 OpcodeOffset;     // in the forms package; 0 for none
  UINT64 ConditionOffset;  // likewise
};
std::vector<PREBUILT_CONTROL> SetupDataControls(UINT32 page);
PREBUILT_CONTROL SetupDataFirstControl();

bool SetupDataHasPagesOf(const EFI_GUID& formSet);
// Whether the image was built from a forms package of this length.
bool SetupDataMatchesPackage(const SETUP_FORMSET_ROW& formSet, size_t packageLength);
