// Evaluating the postfix expressions of conditions, rules and computed values.
#pragma once

#include "engine/core/forms/records.h"

// A string carries its text rather than an id, so that evaluating adds nothing to the driver's string package.
struct EXPRESSION_VALUE {
  UINT8 Type = EFI_IFR_TYPE_OTHER;  // which stands for the undefined value
  UINT64 Number = 0;
  std::u16string Text;

  static EXPRESSION_VALUE OfNumber(UINT64 number, UINT8 type = EFI_IFR_TYPE_NUM_SIZE_64) { return {type, number, {}}; }
  static EXPRESSION_VALUE OfBoolean(bool truth) { return OfNumber(truth, EFI_IFR_TYPE_BOOLEAN); }
  static EXPRESSION_VALUE OfText(std::u16string text) { return {EFI_IFR_TYPE_STRING, 0, std::move(text)}; }

  bool IsInteger() const { return Type <= EFI_IFR_TYPE_NUM_SIZE_64; }
  bool IsNumber() const { return Type <= EFI_IFR_TYPE_DATE; }
  bool IsBoolean() const { return Type == EFI_IFR_TYPE_BOOLEAN; }
  bool IsString() const { return Type == EFI_IFR_TYPE_STRING; }
};

// None when the expression fails: a wrong type, a missing operand, a zero divisor.
using ExpressionResult = std::optional<EXPRESSION_VALUE>;

// `holder` is the condition, RULE or VALUE that the expression follows. It must leave exactly one value.
ExpressionResult ExpressionEvaluate(IfrOpcode holder, const SETUP_CONTROL_RECORD& control);
bool ExpressionIsTrue(IfrOpcode holder, const SETUP_CONTROL_RECORD& control);

// The lenient form, for what the scope of a READ, WRITE or VALUE holds: the last value counts, unknown opcodes are
// passed over, and an undefined value gives none.
ExpressionResult ExpressionEvaluateValue(IfrOpcode holder, const SETUP_CONTROL_RECORD& control);

EFI_STATUS QuestionValueSet(const SETUP_CONTROL_RECORD& question, const EXPRESSION_VALUE& value);
