#include "engine/core/forms/varstores.h"

#include "base/text.h"
#include "base/variables.h"
#include "engine/core/forms/tables.h"
#include "engine/core/hii_strings.h"
#include "engine/core/variables/field_log.h"
#include "engine/core/variables/variable_cache.h"

namespace {

constexpr size_t kLongestName = kVariableNameCapacity - 1;

std::u16string WidenName(Bytes ascii) { return Widen(AsciiTextIn(ascii)).substr(0, kLongestName); }

bool IsNamedSetup(const SETUP_VARIABLE_RECORD& variable) {
  return variable.Name == u"Setup" || variable.Name == u"setup";
}

bool IsPlaceholder(const SETUP_VARIABLE_RECORD& variable) {
  return !variable.Handle && variable.Size == 0 && (variable.Name.empty() || IsNamedSetup(variable));
}

// What the board says about never storing a variable outlasts whatever a form set declares.
void TakeOver(SETUP_VARIABLE_RECORD& variable, SETUP_VARIABLE_RECORD declared) {
  declared.Flags |= variable.Flags & (kVariableNeverWritten | kVariableCacheOnly);
  declared.Attributes = variable.Attributes;
  variable = std::move(declared);
}

std::optional<UINT32> FindScratch(EFI_HII_HANDLE handle) {
  return VariableFindIf(
      [&](auto& variable) { return variable.Handle == handle && (variable.Flags & kVariableScratch); });
}

}  // namespace

VarStoreMap::VarStoreMap(EFI_HII_HANDLE handle, const EFI_GUID& formSetGuid) : mHandle(handle) {
  if (!VariableFindIf([&](auto& variable) { return variable.VendorGuid == formSetGuid && IsNamedSetup(variable); })) {
    VariableAppend({.VendorGuid = formSetGuid, .Name = u"Setup", .Attributes = kStoredRuntime});
  }
  if (const auto scratch = FindScratch(handle)) gSetupVariableList[*scratch].Size = 0;
  mEarlierVariables = static_cast<UINT32>(gSetupVariableList.size());
}

void VarStoreMap::Add(IfrOpcode opcode) {
  if (opcode.Code() == IfrOp::VarStore) {
    const auto store = opcode.As<EFI_IFR_VARSTORE>();
    AddBuffer({.VendorGuid = store.VendorGuid,
               .Name = WidenName(opcode.Operands(sizeof(store))),
               .VarStoreId = store.VarStoreId,
               .Handle = mHandle,
               .Size = store.Size});
  } else if (opcode.Code() == IfrOp::VarStoreEfi) {
    const auto store = opcode.As<EFI_IFR_VARSTORE_EFI>();
    AddBuffer({.VendorGuid = store.VendorGuid,
               .Name = WidenName(opcode.Operands(sizeof(store))),
               .Attributes = store.Attributes,
               .VarStoreId = store.VarStoreId,
               .Flags = kVariableEfiStore,
               .Handle = mHandle,
               .Size = store.Size});
  } else if (opcode.Code() == IfrOp::VarStoreNameValue) {
    const auto store = opcode.As<EFI_IFR_VARSTORE_NAME_VALUE>();
    mEntries.push_back({store.VarStoreId, store.VendorGuid, kNoVariable});
  }
}

void VarStoreMap::AddBuffer(SETUP_VARIABLE_RECORD declared) {
  const auto canTakeOver = [&](UINT32 index) {
    const SETUP_VARIABLE_RECORD& variable = gSetupVariableList[index];
    if (variable.VendorGuid != declared.VendorGuid || variable.Name != declared.Name) return false;
    if (variable.Flags & kVariableScratch) return false;
    return variable.Handle == mHandle || index == SETUP_VAR_BOARD || VariableIsPlain(index) ||
           (!variable.Handle && variable.Size == declared.Size);
  };
  UINT32 index = 0;
  while (index < gSetupVariableList.size() && !canTakeOver(index)) ++index;
  mEntries.push_back({static_cast<UINT16>(declared.VarStoreId), declared.VendorGuid, index});
  if (index < gSetupVariableList.size()) {
    TakeOver(gSetupVariableList[index], std::move(declared));
  } else {
    VariableAppend(std::move(declared));
  }
}

void VarStoreMap::Bind(SETUP_CONTROL_RECORD& question) {
  const auto header = question.Opcode.As<EFI_IFR_QUESTION>();
  const auto store = std::ranges::find(mEntries, UINT16{header.VarStoreId}, &VARSTORE_MAP_ENTRY::VarStoreId);
  if (header.VarStoreId == 0 || store == mEntries.end()) {
    QuestionBindToScratch(question);
  } else if (store->Variable == kNoVariable) {
    BindNameValue(question, *store);
  } else {
    question.Variable = store->Variable;
    question.Offset = header.VarStoreInfo;
  }
}

void VarStoreMap::BindNameValue(SETUP_CONTROL_RECORD& question, const VARSTORE_MAP_ENTRY& store) {
  const UINT16 nameId = IfrGetStorageOffset(question.Opcode);
  SETUP_VARIABLE_RECORD declared{.VendorGuid = store.VendorGuid,
                                 .Name = GetHiiString(mHandle, nameId).substr(0, kLongestName),
                                 .VarStoreId = store.VarStoreId,
                                 .Flags = kVariableNameValue,
                                 .VarStoreInfo = nameId,
                                 .Handle = mHandle,
                                 .Size = question.Width};
  if (declared.Name.empty()) return QuestionBindToScratch(question);

  const auto earlier = std::span(gSetupVariableList).first(mEarlierVariables);
  auto found = std::ranges::find_if(earlier, [&](const SETUP_VARIABLE_RECORD& variable) {
    return (variable.Flags & kVariableNameValue) && (variable.Handle == mHandle || !variable.Handle) &&
           variable.VendorGuid == declared.VendorGuid && variable.Name == declared.Name;
  });
  if (found == earlier.end()) {
    found = std::ranges::find_if(earlier, [&](const SETUP_VARIABLE_RECORD& variable) {
      return variable.VendorGuid == declared.VendorGuid && IsPlaceholder(variable);
    });
  }
  if (found == earlier.end()) {
    question.Variable = VariableAppend(std::move(declared));
  } else {
    question.Variable = static_cast<UINT32>(found - earlier.begin());
    TakeOver(*found, std::move(declared));
  }
}

void QuestionBindToScratch(SETUP_CONTROL_RECORD& question) {
  auto index = FindScratch(question.Handle);
  if (!index) {
    index = VariableAppend(
        {.Flags = kVariableScratch | kVariableCacheOnly | kVariableNeverWritten, .Handle = question.Handle});
  }
  UINT16& used = gSetupVariableList[*index].Size;
  const bool fits = used + question.Width <= 0xFFFF;
  question.Variable = fits ? *index : kNoVariable;
  question.Offset = used;
  if (fits) used += question.Width;
}

void VariablesRelease(EFI_HII_HANDLE handle) {
  for (UINT32 index = 0; index < gSetupVariableList.size(); ++index) {
    if (gSetupVariableList[index].Handle != handle) continue;
    gSetupVariableList[index].Handle = nullptr;
    // The value was the driver's, so its next owner must be asked afresh.
    if (!VariableIsPlain(index) && index < gVarCacheCurrent.size()) gVarCacheCurrent[index] = {};
    VarCacheNoteWrite(index);
  }
}
