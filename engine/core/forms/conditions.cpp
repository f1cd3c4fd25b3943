#include "engine/core/forms/conditions.h"

#include "engine/core/forms/expression.h"
#include "engine/core/forms/questions.h"
#include "engine/core/upper_layers.h"

namespace {

CONDITION_CLASS ClassWhenTrue(IfrOp condition) {
  switch (condition) {
    case IfrOp::GrayOutIf: return CONDITION_GRAYOUT;
    case IfrOp::InconsistentIf: return CONDITION_INCONSISTENT;
    case IfrOp::NoSubmitIf: return CONDITION_NO_SUBMIT;
    default: return CONDITION_SUPPRESS;
  }
}

CONDITION_CLASS ClassByAccess(UINT32 accessBits) {
  if (gAccessLevel != AccessLevel::User) return CONDITION_NONE;
  if (accessBits == kControlHiddenFromUser) return CONDITION_SUPPRESS;
  return accessBits == kControlGrayedForUser ? CONDITION_GRAYOUT : CONDITION_NONE;
}

// WRITE and VALUE are run only for what their SET opcodes do.
void RunValueExpressions(const SETUP_CONTROL_RECORD& control) {
  for (IfrOpcode opcode : control.Opcode.Scope()) {
    if (opcode.Code() == IfrOp::Read) {
      const auto value = ExpressionEvaluateValue(opcode, control);
      if (value) Ignore(QuestionValueSet(control, *value));
    } else if (opcode.Code() == IfrOp::Write) {
      ExpressionEvaluateValue(opcode, control);
    } else if (opcode.Code() == IfrOp::Default && opcode.Next().Code() == IfrOp::Value) {
      ExpressionEvaluateValue(opcode.Next(), control);
    }
  }
}

}  // namespace

CONDITION_CLASS ControlEvaluateCondition(const SETUP_CONTROL_RECORD& control) {
  if (control.Flags & kControlValueExpressions) RunValueExpressions(control);
  if (const UINT32 accessBits = control.Flags & kControlAccessMask) return ClassByAccess(accessBits);

  CONDITION_CLASS result = CONDITION_NONE;
  for (auto* condition = control.Condition; condition && result != CONDITION_SUPPRESS; condition = condition->Outer) {
    if (ExpressionIsTrue(condition->Opcode, control)) result = ClassWhenTrue(condition->Opcode.Code());
  }
  return result;
}
