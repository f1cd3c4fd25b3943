#include "tools/hii/form_items.h"

namespace tools {
namespace {

Expression Referring(Blob opcode, Field field) {
  Expression expression(std::move(opcode));
  expression.Questions.emplace_back(Opcode(IfrOp::None).size(), field);
  return expression;
}

Items OptionItems(const std::vector<Option>& options, UINT64 firstValue) {
  Items items;
  for (const Option& option : options) {
    items.push_back(OneOfOption(option.Text, option.Value.value_or(firstValue + items.size())));
  }
  return items;
}

Item TextEntry(IfrOp op, Phrase prompt, Field storage, UINT64 minimumLength) {
  return {.Op = op,
          .Prompt = std::move(prompt),
          .Storage = storage,
          .Minimum = minimumLength,
          .Maximum = storage.Width / sizeof(CHAR16)};
}

Item Clock(IfrOp op, Phrase prompt, Field storage) {
  const UINT8 kept = storage.Store == 0 ? EFI_IFR_CLOCK_STORAGE_TIME : EFI_IFR_CLOCK_STORAGE_NORMAL;
  return {.Op = op, .Prompt = std::move(prompt), .Storage = storage, .OpcodeFlags = kept};
}

Item Condition(IfrOp op, Expression test, Items items, Phrase error = {}) {
  return {.Op = op, .Prompt = std::move(error), .Test = std::move(test), .Scope = std::move(items)};
}

}  // namespace

Expression Always() { return Opcode(IfrOp::True); }
Expression Number(UINT64 value) { return Opcode(IfrOp::Uint64, value); }
Expression ValueOf(Field field) { return Referring(Opcode(IfrOp::QuestionRef1, UINT16{0}), field); }

Expression Equals(Field field, UINT16 value) {
  return Referring(Opcode(IfrOp::EqIdVal, EFI_IFR_EQ_ID_VAL{0, value}), field);
}

Expression Apply(IfrOp op, const std::vector<Expression>& operands) {
  Expression result;
  for (const Expression& operand : operands) {
    for (const auto& [at, field] : operand.Questions) result.Questions.emplace_back(result.Code.size() + at, field);
    Append(result.Code, operand.Code);
  }
  Append(result.Code, Opcode(op));
  return result;
}

Item& Item::Containing(const Items& more) {
  Scope.insert(Scope.end(), more.begin(), more.end());
  return *this;
}

Item Form(UINT16 formId, Phrase title, Items items) {
  return {.Op = IfrOp::Form, .Prompt = std::move(title), .Target = formId, .Scope = std::move(items)};
}

Item Submenu(UINT16 formId, Phrase title, Items items) {
  Item link = Goto(title, formId);
  link.Scope.push_back(Form(formId, std::move(title), std::move(items)));
  return link;
}

Item Goto(Phrase prompt, UINT16 formId) { return {.Op = IfrOp::Ref, .Prompt = std::move(prompt), .Target = formId}; }

Item Subtitle(Phrase text) { return {.Op = IfrOp::Subtitle, .Prompt = std::move(text)}; }

Item Text(Phrase prompt, Phrase value) {
  return {.Op = IfrOp::Text, .Prompt = std::move(prompt), .SecondText = std::move(value)};
}

Item ResetButton(Phrase prompt, UINT16 defaultStore) {
  return {.Op = IfrOp::ResetButton, .Prompt = std::move(prompt), .Target = defaultStore};
}

Item OneOf(Phrase prompt, Field storage, const std::vector<Option>& options) {
  return {.Op = IfrOp::OneOf,
          .Prompt = std::move(prompt),
          .Storage = storage,
          .OpcodeFlags = EFI_IFR_DISPLAY_UINT_DEC,
          .Scope = OptionItems(options, 0)};
}

// Values count from 1, because 0 ends the stored list.
Item OrderedList(Phrase prompt, Field storage, const std::vector<Option>& options) {
  return {.Op = IfrOp::OrderedList,
          .Prompt = std::move(prompt),
          .Storage = storage,
          .Maximum = options.size(),
          .Scope = OptionItems(options, 1)};
}

Item OneOfOption(Phrase text, UINT64 value) {
  return {.Op = IfrOp::OneOfOption, .Prompt = std::move(text), .Value = value};
}

Item Checkbox(Phrase prompt, Field storage) {
  return {.Op = IfrOp::Checkbox, .Prompt = std::move(prompt), .Storage = storage};
}

Item Numeric(Phrase prompt, Field storage, UINT64 minimum, UINT64 maximum, UINT64 step) {
  return {.Op = IfrOp::Numeric,
          .Prompt = std::move(prompt),
          .Storage = storage,
          .OpcodeFlags = EFI_IFR_DISPLAY_UINT_DEC,
          .Minimum = minimum,
          .Maximum = maximum,
          .Step = step};
}

Item String(Phrase prompt, Field storage, UINT8 minimumLength) {
  return TextEntry(IfrOp::String, std::move(prompt), storage, minimumLength);
}

Item Password(Phrase prompt, Field storage, UINT16 minimumLength) {
  return TextEntry(IfrOp::Password, std::move(prompt), storage, minimumLength);
}

Item Date(Phrase prompt, Field storage) { return Clock(IfrOp::Date, std::move(prompt), storage); }
Item Time(Phrase prompt, Field storage) { return Clock(IfrOp::Time, std::move(prompt), storage); }

Item Action(Phrase prompt, Phrase configuration) {
  return {.Op = IfrOp::Action, .Prompt = std::move(prompt), .SecondText = std::move(configuration)};
}

Item SuppressIf(Expression test, Items items) {
  return Condition(IfrOp::SuppressIf, std::move(test), std::move(items));
}
Item GrayOutIf(Expression test, Items items) { return Condition(IfrOp::GrayOutIf, std::move(test), std::move(items)); }
Item DisableIf(Expression test, Items items) { return Condition(IfrOp::DisableIf, std::move(test), std::move(items)); }

Item InconsistentIf(Expression test, Phrase error) {
  return Condition(IfrOp::InconsistentIf, std::move(test), {}, std::move(error));
}

Item NoSubmitIf(Expression test, Phrase error) {
  return Condition(IfrOp::NoSubmitIf, std::move(test), {}, std::move(error));
}

Item Group(Items items) { return {.Scope = std::move(items)}; }
Item Raw(Blob opcodes) { return {.Test = std::move(opcodes)}; }

}  // namespace tools
