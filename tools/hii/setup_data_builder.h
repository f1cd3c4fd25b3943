#pragma once

#include "tools/hii/form_set.h"

namespace tools {

struct SetupVariable {
  VarStore Store = {};
  UINT32 Flags = 0;  // kVariableNeverWritten, kVariableCacheOnly; the store's kind adds its own
};

struct SetupData {
  // Variables that drivers bring at run time are numbered behind these, clear of the indices that have a role.
  static constexpr UINT32 kLeastVariableCount = 55;

  // By index. The gaps are filled with records that are never read or written.
  std::map<UINT32, SetupVariable> Variables = {};
  std::vector<SETUP_SPECIAL_CONTROL_RECORD> SpecialControls = {};
  // Their forms become the pre-built pages. Their questions find their variables by varstore id.
  std::vector<EncodedFormSet> FormSets = {};
};

// The image, without the GUID that precedes it in its section.
Blob BuildSetupData(const SetupData& data);

SETUP_SPECIAL_CONTROL_RECORD SpecialControl(const VarStore& tested, SPECIAL_CONTROL_KIND kind);
SETUP_SPECIAL_CONTROL_RECORD LaunchControl(const VarStore& tested, std::u16string_view paths);

struct StoredValue {
  std::u16string Name;
  EFI_GUID VendorGuid;
  Blob Value;
};

// The NVRAM store image of "StdDefaults" and "MfgDefaults".
Blob BuildDefaultStore(const std::vector<StoredValue>& values);

}  // namespace tools
