// Giving a form set's varstores their variables, and its questions their place in them.
#pragma once

#include "engine/core/forms/records.h"

// Lives for the parse of one form set.
class VarStoreMap {
 public:
  VarStoreMap(EFI_HII_HANDLE handle, const EFI_GUID& formSetGuid);

  // Passes over every opcode but the three kinds of varstore.
  void Add(IfrOpcode opcode);
  // Sets the Variable and Offset of a question whose Width is known.
  void Bind(SETUP_CONTROL_RECORD& question);

 private:
  struct VARSTORE_MAP_ENTRY {
    UINT16 VarStoreId;
    EFI_GUID VendorGuid;
    UINT32 Variable;  // kNoVariable for a name/value varstore, where each question has its own
  };

  void AddBuffer(SETUP_VARIABLE_RECORD declared);
  void BindNameValue(SETUP_CONTROL_RECORD& question, const VARSTORE_MAP_ENTRY& store);

  const EFI_HII_HANDLE mHandle;
  std::vector<VARSTORE_MAP_ENTRY> mEntries;
  UINT32 mEarlierVariables;  // those that were there before the form set's varstores
};

// For a question without storage: a place in its package list's scratch variable.
void QuestionBindToScratch(SETUP_CONTROL_RECORD& question);

// The package list has gone for good; another may claim its variables.
void VariablesRelease(EFI_HII_HANDLE handle);
