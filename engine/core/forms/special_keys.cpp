// What a control's conditions compare, where that comparison is a mark for the engine and not a real condition.
#include "engine/core/forms/question_index.h"
#include "engine/core/forms/questions.h"
#include "engine/core/forms/setup_data.h"

namespace {

constexpr UINT16 kNoComparedValue = 0xFFFF;

struct Comparison {
  UINT32 Variable = kNoVariable;
  UINT16 Value = kNoSpecialKey;
  const SETUP_SPECIAL_CONTROL_RECORD* Special = nullptr;
};

UINT16 ComparedValue(IfrOpcode opcode, const SETUP_CONTROL_RECORD& control) {
  const UINT16 value = opcode.Code() == IfrOp::EqIdVal ? opcode.As<EFI_IFR_EQ_ID_VAL>().Value
                                                       : opcode.As<EFI_IFR_EQ_ID_VAL_LIST>().FirstValue;
  return control.Template && value == kListTemplateKey ? control.InstanceKey : value;
}

Comparison ReadComparison(IfrOpcode condition, const SETUP_CONTROL_RECORD& control) {
  if (condition.Code() != IfrOp::SuppressIf && condition.Code() != IfrOp::GrayOutIf) return {};
  const IfrOpcode test = condition.Next().Code() == IfrOp::Not ? condition.Next().Next() : condition.Next();
  if (test.Code() != IfrOp::EqIdVal && test.Code() != IfrOp::EqIdValList) return {};
  const SETUP_CONTROL_RECORD* question = QuestionFind(test.As<UINT16>(), control.Page);
  if (!question || question->Variable >= gSetupVariableList.size()) return {};

  const auto special = std::ranges::find(gSpecialControlList, gSetupVariableList[question->Variable].VendorGuid,
                                         &SETUP_SPECIAL_CONTROL_RECORD::VendorGuid);
  return {question->Variable, ComparedValue(test, control), special != gSpecialControlList.end() ? &*special : nullptr};
}

// The outermost special comparison, else that of the outermost condition.
Comparison FindComparison(const SETUP_CONTROL_RECORD& control) {
  Comparison found;
  for (const IFR_CONDITION* condition = control.Condition; condition; condition = condition->Outer) {
    const Comparison comparison = ReadComparison(condition->Opcode, control);
    if (comparison.Special || !found.Special) found = comparison;
  }
  return found;
}

}  // namespace

UINT16 IfrGetSuppressIfValue(const SETUP_CONTROL_RECORD& control) {
  const IFR_CONDITION* condition = control.Condition;
  while (condition && condition->Opcode.Code() != IfrOp::SuppressIf) condition = condition->Outer;
  if (!condition) return kNoComparedValue;
  for (IfrOpcode opcode : condition->Opcode.Scope()) {
    if (opcode.Code() == IfrOp::EqIdVal) return ComparedValue(opcode, control);
    if (!opcode.IsExpression()) break;
  }
  return kNoComparedValue;
}

UINT16 ControlGetSpecialKey(const SETUP_CONTROL_RECORD& control, const SETUP_SPECIAL_CONTROL_RECORD** record) {
  const Comparison comparison = FindComparison(control);
  if (record) *record = comparison.Special;
  return comparison.Special ? comparison.Value : kNoSpecialKey;
}

UINT32 ControlGetConditionVariable(const SETUP_CONTROL_RECORD& control) { return FindComparison(control).Variable; }

std::unique_ptr<SETUP_CONTROL_RECORD> ControlMakeInstance(const SETUP_CONTROL_RECORD& listTemplate, UINT16 key) {
  auto instance = std::make_unique<SETUP_CONTROL_RECORD>(listTemplate);
  instance->Template = &listTemplate;
  instance->InstanceKey = key;
  return instance;
}
