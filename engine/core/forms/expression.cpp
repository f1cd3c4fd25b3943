#include "engine/core/forms/expression.h"

#include "engine/core/forms/expression_operators.h"
#include "engine/core/forms/question_index.h"
#include "engine/core/forms/questions.h"
#include "engine/core/forms/ref_targets.h"
#include "engine/core/hii_strings.h"
#include "engine/core/variables/variable_cache.h"

namespace {

using Value = EXPRESSION_VALUE;

constexpr UINT16 kIfrVersion = 0x0231;

// Rules can refer to each other in a circle, or many times over.
constexpr size_t kDeepestRule = 16;
constexpr size_t kMostSteps = 0x10000;
constexpr size_t kDeepestStack = 1024;

ExpressionResult IntegerConstant(IfrOpcode opcode) {
  if (opcode.Code() < IfrOp::Uint8 || opcode.Code() > IfrOp::Uint64) return std::nullopt;
  const auto type = static_cast<UINT8>(static_cast<UINT8>(opcode.Code()) - static_cast<UINT8>(IfrOp::Uint8));
  return Value::OfNumber(opcode.Number(0, IfrTypeWidth(type)), type);
}

// A question that is nowhere has the value 0.
ExpressionResult QuestionValueGet(UINT16 questionId, UINTN page) {
  const SETUP_PAGE_RECORD* record = PageGetRecord(page);
  if (!record || !record->Handle) return std::nullopt;
  const SETUP_CONTROL_RECORD* question = QuestionFind(questionId, page);
  return Value::OfNumber(question ? ControlReadNumber(*question) : 0);
}

// With no pair for the value, the last pair's first value is the result.
ExpressionResult MapValue(IfrOpcode map, const Value& value) {
  Value key;
  bool isKey = true;
  for (IfrOpcode opcode : map.Scope()) {
    const Value constant = IntegerConstant(opcode).value_or(Value{});
    if (isKey) key = constant;
    if (!isKey && ExprCompareValues(key, value) == 0) return constant;
    isKey = !isKey;
  }
  return key;
}

class Evaluator {
 public:
  Evaluator(const SETUP_CONTROL_RECORD& control, bool lenient) : mControl(control), mLenient(lenient) {
    if (const SETUP_PAGE_RECORD* page = PageGetRecord(control.Page)) mHandle = page->Handle;
  }

  ExpressionResult Run(IfrOpcode holder) {
    std::vector<Value> outerStack = std::exchange(mStack, {});
    bool failed = false;
    bool ended = false;
    size_t depth = 0;
    for (IfrOpcode opcode = *holder.Scope(); opcode && !failed && !ended;) {
      if (opcode.Code() == IfrOp::End) {
        ended = depth-- == 0;
      } else if (opcode.IsExpression()) {
        failed = !Push(Step(opcode));
      } else {
        ended = !mLenient;
      }
      // The scope of a MAP holds its pairs; any other scope only brackets the expression.
      const bool isMap = opcode.Code() == IfrOp::Map;
      if (opcode.OpensScope() && !isMap) ++depth;
      opcode = isMap ? opcode.NextSibling() : opcode.Next();
    }
    const bool hasResult = !failed && (mLenient || mStack.size() == 1);
    ExpressionResult result = hasResult ? Pop() : std::nullopt;
    mStack = std::move(outerStack);
    return result;
  }

 private:
  bool Push(ExpressionResult value) {
    if (!value || ++mSteps > kMostSteps || mStack.size() == kDeepestStack) return false;
    mStack.push_back(std::move(*value));
    return true;
  }

  ExpressionResult Pop() {
    if (mStack.empty()) return std::nullopt;
    Value top = std::move(mStack.back());
    mStack.pop_back();
    return top;
  }

  std::optional<UINT16> PopId() {
    const ExpressionResult id = Pop();
    if (!id || !id->IsInteger() || id->Number > 0xFFFF) return std::nullopt;
    return static_cast<UINT16>(id->Number);
  }

  ExpressionResult Step(IfrOpcode opcode) {
    if (const size_t arity = OperatorArity(opcode.Code())) {
      if (mStack.size() < arity) return std::nullopt;
      ExpressionResult result = OperatorApply(opcode, std::span(mStack).last(arity));
      mStack.resize(mStack.size() - arity);
      return result;
    }
    switch (opcode.Code()) {
      case IfrOp::True: return Value::OfBoolean(true);
      case IfrOp::False: return Value::OfBoolean(false);
      case IfrOp::Zero: return Value::OfNumber(0, EFI_IFR_TYPE_NUM_SIZE_8);
      case IfrOp::One: return Value::OfNumber(1, EFI_IFR_TYPE_NUM_SIZE_8);
      case IfrOp::Ones: return Value::OfNumber(~UINT64{0});
      case IfrOp::Version: return Value::OfNumber(kIfrVersion, EFI_IFR_TYPE_NUM_SIZE_16);
      case IfrOp::Undefined: return mLenient ? std::nullopt : ExpressionResult(Value{});
      case IfrOp::Dup: return mStack.empty() ? std::nullopt : ExpressionResult(mStack.back());
      case IfrOp::Conditional: return Conditional();
      case IfrOp::EqIdVal: return EqIdVal(opcode.As<EFI_IFR_EQ_ID_VAL>());
      case IfrOp::EqIdId: return EqIdId(opcode.As<EFI_IFR_EQ_ID_ID>());
      case IfrOp::EqIdValList: return EqIdValList(opcode);
      case IfrOp::QuestionRef1: return QuestionValueGet(opcode.As<UINT16>(), mControl.Page);
      case IfrOp::QuestionRef2: return QuestionRef({});
      case IfrOp::QuestionRef3: return QuestionRef(opcode.As<EFI_IFR_QUESTION_REF3>());
      case IfrOp::This: return This();
      case IfrOp::StringRef1: return StringRef(opcode.As<UINT16>());
      case IfrOp::StringRef2: return StringRef(PopId());
      case IfrOp::RuleRef: return RuleRef(opcode.As<UINT8>());
      case IfrOp::Map: return MapValue(opcode, Pop().value_or(Value{}));
      case IfrOp::Get:
      case IfrOp::Set: return AccessStorage(opcode);
      default: return IntegerConstant(opcode);
    }
  }

  ExpressionResult Conditional() {
    const ExpressionResult whenTrue = Pop();
    const ExpressionResult whenFalse = Pop();
    const ExpressionResult condition = Pop();
    if (!condition || !(mLenient || condition->IsBoolean())) return std::nullopt;
    return condition->Number ? whenTrue : whenFalse;
  }

  // A list instance shares its template's opcodes, and compares with its own key where they say "template".
  UINT16 Comparand(UINT16 value) const {
    return mControl.Template && value == kListTemplateKey ? mControl.InstanceKey : value;
  }

  ExpressionResult EqIdVal(EFI_IFR_EQ_ID_VAL operands) const {
    const ExpressionResult value = QuestionValueGet(operands.QuestionId, mControl.Page);
    if (!value) return std::nullopt;
    return Value::OfBoolean(value->Number == Comparand(operands.Value));
  }

  ExpressionResult EqIdId(EFI_IFR_EQ_ID_ID operands) const {
    const ExpressionResult first = QuestionValueGet(operands.QuestionId1, mControl.Page);
    const ExpressionResult second = QuestionValueGet(operands.QuestionId2, mControl.Page);
    if (!first || !second) return std::nullopt;
    return Value::OfBoolean(first->Number == second->Number);
  }

  ExpressionResult EqIdValList(IfrOpcode opcode) const {
    const auto operands = opcode.As<EFI_IFR_EQ_ID_VAL_LIST>();
    const ExpressionResult value = QuestionValueGet(operands.QuestionId, mControl.Page);
    if (!value) return std::nullopt;
    ByteReader list(opcode.Operands(offsetof(EFI_IFR_EQ_ID_VAL_LIST, FirstValue)));
    for (UINT16 i = 0; i < operands.ListLength; ++i) {
      const UINT16 listed = list.LittleEndian16();
      if (list.Overran()) break;
      if (Comparand(listed) == static_cast<UINT16>(value->Number)) return Value::OfBoolean(true);
    }
    return Value::OfBoolean(false);
  }

  ExpressionResult QuestionRef(EFI_IFR_QUESTION_REF3 where) {
    const auto questionId = PopId();
    if (!questionId) return std::nullopt;
    if (const EFI_GUID formSet = where.FormSetGuid; formSet != EFI_GUID{}) {
      const SETUP_PAGE_RECORD* page = PageFindByFormSetGuid(formSet);
      return page ? QuestionValueGet(*questionId, page->Index) : std::nullopt;
    }
    std::vector<SETUP_PAGE_RECORD*> roots;
    if (where.DevicePath != 0) roots = PagesFindByDevicePath(GetHiiString(mHandle, where.DevicePath));
    std::erase_if(roots, [](auto* page) { return page->Parent != 0 && !(page->Flags & kPageAttached); });
    if (roots.size() > 1) return std::nullopt;
    return QuestionValueGet(*questionId, roots.empty() ? mControl.Page : roots.front()->Index);
  }

  // Only a check sees a string question as its text, and it has nothing to say about an empty one.
  ExpressionResult This() const {
    const SETUP_CONTROL_RECORD* question = mControl.IsCheck() ? CheckFindQuestion(mControl) : &mControl;
    if (!question) return Value::OfNumber(0);
    if (!mControl.IsCheck() || question->Kind != CONTROL_KIND_STRING) {
      return Value::OfNumber(ControlReadNumber(*question));
    }
    std::u16string text = ControlReadText(*question);
    return text.empty() ? std::nullopt : ExpressionResult(Value::OfText(std::move(text)));
  }

  ExpressionResult StringRef(std::optional<UINT16> id) const {
    if (!id || !mHandle) return std::nullopt;
    return Value::OfText(GetHiiString(mHandle, *id));
  }

  ExpressionResult RuleRef(UINT8 ruleId) {
    const SETUP_CONTROL_RECORD* rule = RuleFind(ruleId, mControl.Page);
    if (!rule || mRuleDepth == kDeepestRule) return std::nullopt;
    ++mRuleDepth;
    ExpressionResult result = Run(rule->Opcode);
    --mRuleDepth;
    return result;
  }

  ExpressionResult AccessStorage(IfrOpcode opcode) {
    const auto place = opcode.As<EFI_IFR_STORAGE_ACCESS>();
    const auto index = VariableFindIf([&](const SETUP_VARIABLE_RECORD& variable) {
      return variable.Handle == mHandle && variable.VarStoreId == place.VarStoreId &&
             (!(variable.Flags & kVariableNameValue) || variable.VarStoreInfo == place.VarStoreInfo);
    });
    if (!index || place.VarStoreId == 0) return std::nullopt;
    const size_t offset = (gSetupVariableList[*index].Flags & kVariableNameValue) ? 0 : place.VarStoreInfo;
    const size_t width = std::min(IfrTypeWidth(place.Type), sizeof(UINT64));

    if (opcode.Code() == IfrOp::Get) {
      UINT64 number = 0;
      if (EFI_ERROR(VarCacheReadField(*index, offset, width, &number))) return std::nullopt;
      return Value::OfNumber(number, place.Type <= EFI_IFR_TYPE_DATE ? place.Type : EFI_IFR_TYPE_NUM_SIZE_64);
    }
    ExpressionResult value = Pop();
    // Only a lack of memory refuses it, and the question then keeps its value.
    if (value && value->IsNumber()) Ignore(VarCacheWriteField(*index, offset, width, &value->Number));
    return value;
  }

  const SETUP_CONTROL_RECORD& mControl;
  const bool mLenient;
  EFI_HII_HANDLE mHandle = nullptr;  // the page's: a list instance may have moved its own texts to another package
  std::vector<Value> mStack;
  size_t mSteps = 0;
  size_t mRuleDepth = 0;
};

}  // namespace

ExpressionResult ExpressionEvaluate(IfrOpcode holder, const SETUP_CONTROL_RECORD& control) {
  return Evaluator(control, false).Run(holder);
}

bool ExpressionIsTrue(IfrOpcode holder, const SETUP_CONTROL_RECORD& control) {
  const ExpressionResult result = ExpressionEvaluate(holder, control);
  return result && result->IsNumber() && result->Number != 0;
}

ExpressionResult ExpressionEvaluateValue(IfrOpcode holder, const SETUP_CONTROL_RECORD& control) {
  ExpressionResult result = Evaluator(control, true).Run(holder);
  return result && result->Type != EFI_IFR_TYPE_OTHER ? result : std::nullopt;
}

EFI_STATUS QuestionValueSet(const SETUP_CONTROL_RECORD& question, const EXPRESSION_VALUE& value) {
  if (value.IsString()) return ControlWriteText(question, value.Text);
  return value.IsNumber() ? ControlWriteNumber(question, value.Number) : EFI_UNSUPPORTED;
}
