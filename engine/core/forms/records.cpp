#include "engine/core/forms/records.h"

std::vector<std::unique_ptr<SETUP_PAGE_RECORD>> gSetupPageList;
std::vector<SETUP_VARIABLE_RECORD> gSetupVariableList;
std::vector<SETUP_FORMSET_ROW> gSetupFormSetList;
UINT32 gActivePageIndex;
std::optional<UINT16> gTextSetupPage;
UINT16 gDefaultParentPage;

namespace {

template <typename Predicate>
SETUP_PAGE_RECORD* FindPage(Predicate matches) {
  const auto found = std::ranges::find_if(gSetupPageList, [&](auto& page) { return page->Handle && matches(*page); });
  return found == gSetupPageList.end() ? nullptr : found->get();
}

}  // namespace

const EFI_GUID& SETUP_PAGE_RECORD::FormSetGuid() const {
  static constexpr EFI_GUID kNone{};
  return FormSet < gSetupFormSetList.size() ? gSetupFormSetList[FormSet].FormSetGuid : kNone;
}

SETUP_PAGE_RECORD* PageGetRecord(UINTN page) {
  return page < gSetupPageList.size() ? gSetupPageList[page].get() : nullptr;
}

SETUP_CONTROL_RECORD* PageGetControl(UINTN page, UINTN position) {
  const SETUP_PAGE_RECORD* record = PageGetRecord(page);
  return record && record->Handle && position < record->Controls.size() ? record->Controls[position] : nullptr;
}

bool PageIsModal(UINTN page) {
  const SETUP_PAGE_RECORD* record = PageGetRecord(page);
  return record && (record->Flags & kPageModal);
}

SETUP_PAGE_RECORD* PageFindByFormSet(const EFI_GUID& formSet, UINT16 formId) {
  return FindPage([&](const auto& page) { return page.FormId == formId && page.FormSetGuid() == formSet; });
}

SETUP_PAGE_RECORD* PageFindByHandle(EFI_HII_HANDLE handle, UINT16 formId) {
  return FindPage([&](const auto& page) { return page.FormId == formId && page.Handle == handle; });
}

SETUP_PAGE_RECORD* PageFindByFormSetGuid(const EFI_GUID& formSet) {
  return FindPage([&](const auto& page) { return page.FormSetGuid() == formSet; });
}

std::optional<size_t> PageFindControlByQuestionId(UINTN page, UINT16 questionId) {
  for (size_t position = 0; const SETUP_CONTROL_RECORD* control = PageGetControl(page, position); ++position) {
    if ((control->Opcode.IsQuestion() ? control->QuestionId : 0) == questionId) return position;
  }
  return std::nullopt;
}

bool VariableIsPlain(UINT32 index) {
  if (index >= gSetupVariableList.size()) return false;
  return VariableIsInRuns(index, SETUP_VAR_PLAIN_SET) || (gSetupVariableList[index].Flags & kVariableEfiStore);
}

std::optional<UINT32> VariableFind(std::u16string_view name, const EFI_GUID& guid) {
  return VariableFindIf([&](const auto& variable) { return variable.VendorGuid == guid && variable.Name == name; });
}

std::optional<UINT32> VariableFindByVarStoreId(UINT32 varStoreId) {
  return VariableFindIf([&](const auto& variable) { return variable.VarStoreId == varStoreId; });
}
