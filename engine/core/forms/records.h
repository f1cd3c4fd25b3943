// The active pages, controls, variables and form sets.
//
// Pages and controls keep their addresses from SetupDatabaseBuild until SetupDatabaseRestoreImage, and so do the
// opcodes they point at. When a form set leaves, its records stay and lose their handle.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/forms/ifr_opcode.h"
#include "engine/core/forms/setup_data_image.h"
#include "engine/core/variables/variable_index.h"
#include "platform/uefi/hii.h"

// A SUPPRESS_IF, GRAY_OUT_IF, DISABLE_IF, INCONSISTENT_IF or NO_SUBMIT_IF, and the condition around it.
struct IFR_CONDITION {
  IfrOpcode Opcode;
  const IFR_CONDITION* Outer = nullptr;
};

struct CONTROL_OPTION {
  UINT16 Text = 0;  // a string id
  UINT64 Value = 0;
  UINT8 Flags = 0;  // EFI_IFR_OPTION_DEFAULT and the like
};

struct CONTROL_DEFAULT_ENTRY {
  UINT16 DefaultId = 0;
  std::vector<UINT8> Value;
};

// A question, a statement or a check. May be copied; see ControlMakeInstance.
struct SETUP_CONTROL_RECORD {
  EFI_HII_HANDLE Handle = nullptr;  // the package list of its strings and its driver
  CONTROL_KIND Kind = CONTROL_KIND_NONE;
  UINT32 Flags = 0;
  UINT16 Page = 0;
  UINT16 QuestionId = 0;  // of a reset button, the default store id; of a rule, the rule id
  UINT16 Prompt = 0;      // also of TEXT and SUBTITLE
  UINT16 Help = 0;
  UINT16 DevicePathId = 0;
  // Together they tell the control from the others of its form, from boot to boot.
  UINT16 KeyA = 0;
  UINT16 KeyB = 0;

  // Where its value is in the variable caches. Statements, REFs and actions have no variable.
  UINT32 Variable = kNoVariable;
  UINT16 Offset = 0;
  UINT16 Width = 0;  // of an ordered list, all of its elements

  UINT16 DestinationPage = kNoPage;
  UINT16 TargetQuestion = 0;

  IfrOpcode Opcode;                          // none for a check, and for the entries of page 0
  const IFR_CONDITION* Condition = nullptr;  // the innermost one around it; of a check, the check itself

  // Both are empty when the question names no default.
  std::vector<UINT8> StandardDefault;
  std::vector<UINT8> ManufacturingDefault;
  std::vector<CONTROL_DEFAULT_ENTRY> DefaultEntries;

  // Of a list instance: its template, and the value that its special condition compares with.
  const SETUP_CONTROL_RECORD* Template = nullptr;
  UINT16 InstanceKey = 0;
  // When set, IfrGetOptionList gives these in place of the opcode's options.
  std::optional<std::vector<CONTROL_OPTION>> PrivateOptions;

  bool IsValid() const { return Flags & kControlValid; }
  bool IsInteractive() const { return Flags & kControlInteractive; }
  bool IsReadOnly() const { return Flags & kControlReadOnly; }
  bool NeedsReset() const { return Flags & kControlResetRequired; }
  bool IsRef() const { return Kind == CONTROL_KIND_REF || Kind == CONTROL_KIND_FORMSET_REF; }
  bool IsCheck() const { return Kind == CONTROL_KIND_INCONSISTENT_IF || Kind == CONTROL_KIND_NO_SUBMIT_IF; }
  bool HasValue() const { return Variable != kNoVariable && Width != 0; }
  // Five times the interval of its REFRESH opcode; 0 when it is never refreshed.
  UINT8 RefreshValue() const { return static_cast<UINT8>(Flags >> kControlParameterShift); }
};

// A form.
struct SETUP_PAGE_RECORD {
  EFI_HII_HANDLE Handle = nullptr;  // none for page 0, and while its form set is absent
  bool PendingRemoval = false;      // it has lost its handle, but an update of its form set may yet refill it
  UINT16 FormSet = 0;               // index into gSetupFormSetList
  UINT16 FormId = 0;
  UINT16 Title = 0;
  UINT16 Index = 0;
  UINT16 Parent = 0;  // 0 for none
  UINT32 Flags = 0;
  std::vector<SETUP_CONTROL_RECORD*> Controls;

  const EFI_GUID& FormSetGuid() const;
};

// Holds the values of a form set's questions that have no storage. Never read from or written to anywhere.
constexpr UINT32 kVariableScratch = 0x8000;

struct SETUP_VARIABLE_RECORD {
  EFI_GUID VendorGuid{};
  std::u16string Name;
  // A driver may answer to another name for a store than its form set declares; empty while it answers to Name.
  std::u16string ConfigName;
  UINT32 Attributes = 0;
  UINT32 VarStoreId = 0;
  UINT32 Flags = 0;
  UINT16 VarStoreInfo = 0;          // of a name/value variable, the string id of its name
  EFI_HII_HANDLE Handle = nullptr;  // the package list that claimed it
  UINT16 Size = 0;
};

extern std::vector<std::unique_ptr<SETUP_PAGE_RECORD>> gSetupPageList;
// These two move when they grow: keep indices, not pointers.
extern std::vector<SETUP_VARIABLE_RECORD> gSetupVariableList;
extern std::vector<SETUP_FORMSET_ROW> gSetupFormSetList;

// The page that the graphical setup shows. The pages set it.
extern UINT32 gActivePageIndex;
// The page that the text setup application shows, which it sets; none while it is not running.
extern std::optional<UINT16> gTextSetupPage;
// The page under which other drivers' form sets hang. The pages set it.
extern UINT16 gDefaultParentPage;

// Each gives null for an index out of range.
SETUP_PAGE_RECORD* PageGetRecord(UINTN page);
SETUP_CONTROL_RECORD* PageGetControl(UINTN page, UINTN position);  // also null for a removed page
bool PageIsModal(UINTN page);

// The first page with a handle that matches.
SETUP_PAGE_RECORD* PageFindByFormSet(const EFI_GUID& formSet, UINT16 formId);
SETUP_PAGE_RECORD* PageFindByHandle(EFI_HII_HANDLE handle, UINT16 formId);
SETUP_PAGE_RECORD* PageFindByFormSetGuid(const EFI_GUID& formSet);

// The position of the question on the page. Statements count as question 0.
std::optional<size_t> PageFindControlByQuestionId(UINTN page, UINT16 questionId);

// Calls `visit` for each control of each page that has a handle.
template <typename Visitor>
void ForEachControl(Visitor visit) {
  for (const auto& page : gSetupPageList) {
    if (!page->Handle) continue;
    for (SETUP_CONTROL_RECORD* control : page->Controls) visit(*control);
  }
}

// Whether the variable is a UEFI variable of its own; the others are reached by configuration strings.
bool VariableIsPlain(UINT32 index);
std::optional<UINT32> VariableFind(std::u16string_view name, const EFI_GUID& guid);
std::optional<UINT32> VariableFindByVarStoreId(UINT32 varStoreId);

template <typename Predicate>
std::optional<UINT32> VariableFindIf(Predicate matches) {
  const auto found = std::ranges::find_if(gSetupVariableList, matches);
  if (found == gSetupVariableList.end()) return std::nullopt;
  return static_cast<UINT32>(found - gSetupVariableList.begin());
}
