// The engine's copy of a driver's forms package.
#pragma once

#include "base/byte_reader.h"
#include "base/pool.h"
#include "engine/core/forms/records.h"

class FormsPackage {
 public:
  // `bytes` is a package with its header. Null unless it is a forms package that begins with FORM_SET.
  static std::unique_ptr<FormsPackage> Copy(Bytes bytes);

  explicit FormsPackage(PoolBuffer bytes);

  Bytes Contents() const { return {mBytes.data(), mBytes.size()}; }
  IfrOpcode OpcodeAt(UINT64 offset) const;
  IfrOpcode FormSet() const;
  const SETUP_FORMSET_ROW& Row() const { return mRow; }
  bool HasForm(UINT16 formId) const { return std::ranges::binary_search(mFormIds, formId); }

  // The innermost condition that is open at an opcode; for a condition, itself. Those inside a question's scope know
  // nothing of the ones around the question.
  const IFR_CONDITION* ConditionAt(IfrOpcode opcode) const;

 private:
  struct ConditionChange {
    const UINT8* From;
    const IFR_CONDITION* Innermost;
  };

  void ReadFormSetLevel();
  void IndexConditions();

  PoolBuffer mBytes;
  SETUP_FORMSET_ROW mRow{};
  std::vector<UINT16> mFormIds;
  std::vector<std::unique_ptr<IFR_CONDITION>> mConditions;
  std::vector<ConditionChange> mConditionChanges;
};

// The first forms package of a package list; null when it has none that begins with FORM_SET.
std::unique_ptr<FormsPackage> FormSetGetFormsPackage(EFI_HII_HANDLE handle);
