// Submitting, discarding and resetting the values of one form, while those of the others stay as they are.
#include "engine/core/forms/expression.h"
#include "engine/core/variables/cached_orders.h"
#include "engine/core/variables/save.h"

namespace {

using Questions = std::vector<const SETUP_CONTROL_RECORD*>;

// For each variable, its questions on this page and on the pages that can be reached from it.
std::vector<Questions> CollectQuestions(UINTN firstPage) {
  std::vector<Questions> byVariable(gSetupVariableList.size());
  std::vector<bool> visited(gSetupPageList.size());
  for (std::vector<UINTN> waiting{firstPage}; !waiting.empty();) {
    const UINTN page = waiting.back();
    waiting.pop_back();
    if (page >= visited.size() || visited[page]) continue;
    visited[page] = true;
    for (UINTN position = 0; const SETUP_CONTROL_RECORD* control = PageGetControl(page, position); ++position) {
      if (control->IsRef()) waiting.push_back(control->DestinationPage);
      if (control->HasValue()) byVariable[control->Variable].push_back(control);
    }
  }
  return byVariable;
}

// Goes on after a failure, and returns the first.
EFI_STATUS ForEachVariableOfForm(UINTN page, EFI_STATUS (*handle)(UINT32 index, const Questions&)) {
  if (!PageGetRecord(page)) return EFI_INVALID_PARAMETER;
  const std::vector<Questions> byVariable = CollectQuestions(page);
  EFI_STATUS firstFailure = EFI_SUCCESS;
  for (UINT32 index = 0; index < byVariable.size(); ++index) {
    if (byVariable[index].empty() || (gSetupVariableList[index].Flags & kVariableCacheOnly)) continue;
    const EFI_STATUS status = handle(index, byVariable[index]);
    if (!EFI_ERROR(firstFailure)) firstFailure = status;
  }
  return firstFailure;
}

// Where storage has nothing yet, the value that setup started the variable at.
PoolBuffer ValueOutsideSetup(UINT32 index) {
  PoolBuffer stored = VariableReadByIndex(index);
  if (!stored.empty() || index >= gVarCacheStdDefaults.size()) return stored;
  return PoolBuffer::CopyOf(gVarCacheStdDefaults[index]);
}

EFI_STATUS SubmitVariable(UINT32 index, const Questions& questions) {
  if (index == SETUP_VAR_LANGUAGE || VariableIsOrder(index)) return VariableSave(index);
  // Settings that could not be read would be overwritten.
  if (VarCacheIsStandIn(index)) return EFI_NOT_READY;
  PoolBuffer stored = ValueOutsideSetup(index);
  size_t size = std::max<size_t>(stored.size(), gSetupVariableList[index].Size);
  for (const SETUP_CONTROL_RECORD* question : questions)
    size = std::max<size_t>(size, question->Offset + question->Width);
  if (!stored.Resize(size)) return EFI_OUT_OF_RESOURCES;
  for (const SETUP_CONTROL_RECORD* question : questions) {
    RETURN_IF_ERROR(VarCacheReadField(index, question->Offset, question->Width, &stored[question->Offset]));
  }
  return VariableStore(index, stored);
}

EFI_STATUS DiscardVariable(UINT32 index, const Questions& questions) {
  if (index == SETUP_VAR_LANGUAGE || VariableIsOrder(index)) {
    VarCacheReload(index);
    OrderMarkDisabled(index);
    return EFI_SUCCESS;
  }
  const PoolBuffer stored = ValueOutsideSetup(index);
  for (const SETUP_CONTROL_RECORD* question : questions) {
    if (size_t{question->Offset} + question->Width > stored.size()) continue;
    const Bytes field = stored.Span().subspan(question->Offset, question->Width);
    RETURN_IF_ERROR(VarCacheCopyIn(gVarCacheCurrent, index, question->Offset, field));
  }
  return EFI_SUCCESS;
}

EFI_STATUS ApplyComputedDefault(const SETUP_CONTROL_RECORD& question, UINT16 defaultId) {
  const ExpressionResult value = ExpressionEvaluate(question.Opcode.FindInScope(IfrOp::Value), question);
  if (!value) return EFI_UNSUPPORTED;
  RETURN_IF_ERROR(QuestionValueSet(question, *value));
  if (defaultId != EFI_HII_DEFAULT_CLASS_MANUFACTURING) return EFI_SUCCESS;
  std::vector<UINT8> field(question.Width);
  RETURN_IF_ERROR(VarCacheCopyOut(gVarCacheCurrent, question.Variable, question.Offset, field));
  return VarCacheCopyIn(gVarCacheStdDefaults, question.Variable, question.Offset, field);
}

}  // namespace

EFI_STATUS FormSubmitPage(UINTN page) { return ForEachVariableOfForm(page, SubmitVariable); }

EFI_STATUS FormDiscardPage(UINTN page) { return ForEachVariableOfForm(page, DiscardVariable); }

EFI_STATUS PageApplyDefaultStore(const SETUP_CONTROL_RECORD& control, UINT16 defaultId) {
  const SETUP_PAGE_RECORD* page = PageGetRecord(control.Page);
  if (!page || !page->Handle) return EFI_UNSUPPORTED;
  EFI_STATUS status = EFI_SUCCESS;
  for (const SETUP_CONTROL_RECORD* question : page->Controls) {
    if (!question->HasValue()) continue;
    for (const auto& [store, value] : question->DefaultEntries) {
      if (static_cast<UINT8>(store) != static_cast<UINT8>(defaultId)) continue;
      const size_t width = std::min<size_t>(value.size(), question->Width);
      status = VarCacheWriteField(question->Variable, question->Offset, width, value.data());
    }
    if (question->Flags & kControlDefaultExpression) status = ApplyComputedDefault(*question, defaultId);
  }
  return status;
}
