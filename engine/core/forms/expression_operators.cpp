#include "engine/core/forms/expression_operators.h"

#include "base/format.h"
#include "base/text.h"
#include "engine/core/hii_strings.h"

namespace {

using Value = EXPRESSION_VALUE;

// A few DUPs and CATENATEs would otherwise fill the memory.
constexpr size_t kLongestText = 0x4000;
constexpr UINT64 kNotFound = ~UINT64{0};

ExpressionResult Logical(IfrOp code, const Value& left, const Value& right) {
  if (!left.IsBoolean() || !right.IsBoolean()) return std::nullopt;
  return Value::OfBoolean(code == IfrOp::And ? left.Number && right.Number : left.Number || right.Number);
}

ExpressionResult Comparison(IfrOp code, const Value& left, const Value& right) {
  const auto order = ExprCompareValues(left, right);
  if (!order || right.Type == EFI_IFR_TYPE_TIME || right.Type == EFI_IFR_TYPE_DATE) return std::nullopt;
  switch (code) {
    case IfrOp::Equal: return Value::OfBoolean(*order == 0);
    case IfrOp::NotEqual: return Value::OfBoolean(*order != 0);
    case IfrOp::GreaterThan: return Value::OfBoolean(*order > 0);
    case IfrOp::GreaterEqual: return Value::OfBoolean(*order >= 0);
    case IfrOp::LessThan: return Value::OfBoolean(*order < 0);
    default: return Value::OfBoolean(*order <= 0);
  }
}

ExpressionResult Arithmetic(IfrOp code, const Value& leftValue, const Value& rightValue) {
  if (!leftValue.IsNumber() || !rightValue.IsNumber()) return std::nullopt;
  const UINT64 left = leftValue.Number;
  const UINT64 right = rightValue.Number;
  const UINT32 factor = static_cast<UINT32>(right);
  switch (code) {
    case IfrOp::BitwiseAnd: return Value::OfNumber(left & right);
    case IfrOp::BitwiseOr: return Value::OfNumber(left | right);
    case IfrOp::ShiftLeft: return Value::OfNumber(left << right % 64);
    case IfrOp::ShiftRight: return Value::OfNumber(left >> right % 64);
    case IfrOp::Add: return Value::OfNumber(left + right);
    case IfrOp::Subtract: return Value::OfNumber(left - right);
    case IfrOp::Multiply: return Value::OfNumber(left * factor);
    default:
      if (factor == 0) return std::nullopt;
      return Value::OfNumber(code == IfrOp::Divide ? left / factor : left % factor);
  }
}

std::u16string UpperCased(std::u16string text) {
  std::ranges::transform(text, text.begin(), ToUpper);
  return text;
}

ExpressionResult ExprToUint(const Value& operand) {
  if (operand.IsNumber()) return Value::OfNumber(operand.Number);
  if (!operand.IsString()) return std::nullopt;
  const std::u16string text = UpperCased(operand.Text);
  const size_t prefix = text.find(u"0X");
  const UINT64 base = prefix == text.npos ? 10 : 16;
  UINT64 number = 0;
  for (size_t at = prefix == text.npos ? text.find_first_not_of(u' ') : prefix + 2; at < text.size(); ++at) {
    const auto digit = static_cast<UINT64>(HexDigitValue(text[at]));
    if (digit >= base) break;
    if (number > (~UINT64{0} - digit) / base) return std::nullopt;
    number = number * base + digit;
  }
  return Value::OfNumber(number);
}

ExpressionResult ExprToString(const Value& operand, UINT8 format) {
  if (operand.IsString()) return operand;
  if (operand.IsBoolean()) return Value::OfText(operand.Number ? u"True" : u"False");
  if (!operand.IsInteger()) return std::nullopt;
  switch (format) {
    case EFI_IFR_STRING_UNSIGNED_DEC: return Value::OfText(FormatWideString(u"%u", operand.Number));
    case EFI_IFR_STRING_SIGNED_DEC: return Value::OfText(FormatWideString(u"%d", static_cast<INT64>(operand.Number)));
    case EFI_IFR_STRING_LOWERCASE_HEX: return Value::OfText(FormatWideString(u"%x", operand.Number));
    case EFI_IFR_STRING_UPPERCASE_HEX: return Value::OfText(FormatWideString(u"%X", operand.Number));
    default: return std::nullopt;
  }
}

ExpressionResult ExprToBoolean(const Value& operand) {
  if (operand.IsNumber()) return Value::OfBoolean(operand.Number != 0);
  if (operand.Text == u"true" || operand.Text == u"false") return Value::OfBoolean(operand.Text == u"true");
  return Value{};
}

ExpressionResult ExprChangeCase(IfrOp code, Value operand) {
  EFI_UNICODE_COLLATION_PROTOCOL* collation = UnicodeCollationLocate();
  if (!operand.IsString() || !collation) return std::nullopt;
  (code == IfrOp::ToLower ? collation->StrLwr : collation->StrUpr)(collation, operand.Text.data());
  return operand;
}

ExpressionResult ExprMatch(Value pattern, Value text) {
  EFI_UNICODE_COLLATION_PROTOCOL* collation = UnicodeCollationLocate();
  if (!pattern.IsString() || !text.IsString() || !collation) return std::nullopt;
  return Value::OfBoolean(collation->MetaiMatch(collation, text.Text.data(), pattern.Text.data()));
}

ExpressionResult ExprCatenate(const Value& left, const Value& right) {
  if (!left.IsString() || !right.IsString() || left.Text.size() + right.Text.size() > kLongestText) return std::nullopt;
  return Value::OfText(left.Text + right.Text);
}

ExpressionResult ExprMid(const Value& text, const Value& index, const Value& length) {
  if (!text.IsString() || !index.IsInteger() || !length.IsInteger()) return std::nullopt;
  return Value::OfText(index.Number < text.Text.size() ? text.Text.substr(index.Number, length.Number) : u"");
}

ExpressionResult ExprFind(const std::u16string& text, const std::u16string& wanted, UINT64 index, UINT8 format) {
  if (format > EFI_IFR_FIND_CASE_INSENSITIVE) return std::nullopt;
  if (index >= text.size()) return Value::OfNumber(kNotFound);
  return Value::OfNumber(format ? UpperCased(text).find(UpperCased(wanted), index) : text.find(wanted, index));
}

ExpressionResult ExprToken(std::u16string_view text, std::u16string_view delimiter, UINT64 index) {
  if (delimiter.empty()) return Value::OfText(std::u16string(index == 0 ? text : u""));
  for (; index > 0; --index) {
    const size_t at = text.find(delimiter);
    if (at == text.npos) return Value::OfText(u"");
    text.remove_prefix(at + delimiter.size());
  }
  return Value::OfText(std::u16string(text.substr(0, text.find(delimiter))));
}

ExpressionResult ExprSpan(std::u16string_view text, std::u16string_view ranges, UINT64 index, UINT8 flags) {
  if (index >= text.size()) return std::nullopt;
  const auto isInRange = [&](CHAR16 character) {
    for (size_t at = 0; at + 1 < ranges.size(); at += 2) {
      if (character >= ranges[at] && character <= ranges[at + 1]) return true;
    }
    return false;
  };
  const bool stopsInRange = !(flags & EFI_IFR_SPAN_FIRST_NON_MATCHING);
  while (index < text.size() && isInRange(text[index]) != stopsInRange) ++index;
  return Value::OfNumber(index);
}

// FIND, TOKEN and SPAN all take a text, what to look for in it, and an index.
ExpressionResult Search(IfrOpcode opcode, const Value& text, const Value& wanted, const Value& index) {
  if (!text.IsString() || !wanted.IsString() || !index.IsInteger()) return std::nullopt;
  if (opcode.Code() == IfrOp::Find) return ExprFind(text.Text, wanted.Text, index.Number, opcode.As<UINT8>());
  if (opcode.Code() == IfrOp::Token) return ExprToken(text.Text, wanted.Text, index.Number);
  return ExprSpan(text.Text, wanted.Text, index.Number, opcode.As<UINT8>());
}

ExpressionResult ApplyUnary(IfrOpcode opcode, const Value& operand) {
  const auto when = [](bool typeFits, Value result) { return typeFits ? ExpressionResult(result) : std::nullopt; };
  switch (opcode.Code()) {
    case IfrOp::Not: return when(operand.IsBoolean(), Value::OfBoolean(!operand.Number));
    case IfrOp::BitwiseNot: return when(operand.IsNumber(), Value::OfNumber(~operand.Number));
    case IfrOp::Length: return when(operand.IsString(), Value::OfNumber(operand.Text.size()));
    case IfrOp::ToUint: return ExprToUint(operand);
    case IfrOp::ToString: return ExprToString(operand, opcode.As<UINT8>());
    case IfrOp::ToBoolean: return ExprToBoolean(operand);
    default: return ExprChangeCase(opcode.Code(), operand);
  }
}

bool IsComparison(IfrOp code) { return code >= IfrOp::Equal && code <= IfrOp::LessEqual; }

ExpressionResult ApplyBinary(IfrOp code, const Value& left, const Value& right) {
  if (code == IfrOp::And || code == IfrOp::Or) return Logical(code, left, right);
  if (code == IfrOp::Match) return ExprMatch(left, right);
  if (code == IfrOp::Catenate) return ExprCatenate(left, right);
  return IsComparison(code) ? Comparison(code, left, right) : Arithmetic(code, left, right);
}

}  // namespace

size_t OperatorArity(IfrOp code) {
  using enum IfrOp;
  switch (code) {
    case Not:
    case BitwiseNot:
    case Length:
    case ToUint:
    case ToString:
    case ToBoolean:
    case ToLower:
    case ToUpper: return 1;
    case And:
    case Or:
    case Match:
    case Catenate: return 2;
    case Mid:
    case Find:
    case Token:
    case Span: return 3;
    default: return code >= Equal && code <= Modulo ? 2 : 0;
  }
}

ExpressionResult OperatorApply(IfrOpcode opcode, std::span<const Value> operands) {
  if (operands.size() == 1) return ApplyUnary(opcode, operands[0]);
  if (operands.size() == 2) return ApplyBinary(opcode.Code(), operands[0], operands[1]);
  if (opcode.Code() == IfrOp::Mid) return ExprMid(operands[0], operands[1], operands[2]);
  return Search(opcode, operands[0], operands[1], operands[2]);
}

std::optional<int> ExprCompareValues(const Value& left, const Value& right) {
  if (left.IsString() && right.IsString()) return left.Text.compare(right.Text);
  if (left.IsNumber() && right.IsNumber()) return (left.Number > right.Number) - (left.Number < right.Number);
  return std::nullopt;
}
