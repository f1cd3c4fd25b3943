#include "gui/toolkit/value_format.h"

#include "base/format.h"
#include "base/text.h"

namespace {

template <typename T>
T FrontOf(Bytes bytes) {
  T value{};
  CopyBytes(MutableBytesOf(value), bytes);
  return value;
}

std::u16string FormatNumber(UINT64 number, VALUE_FORMAT format, NumberBase base) {
  if (base == NumberBase::Hexadecimal) return FormatWideString(u"%lX", number);
  if (base != NumberBase::SignedDecimal && base != NumberBase::UnsignedDecimal) return {};
  return IsSignedFormat(format) ? FormatDecimalW(static_cast<INT64>(number)) : FormatWideString(u"%lu", number);
}

// White space, a sign, then digits up to the first other character.
std::optional<UINT64> ParseDecimalText(std::u16string_view text) {
  text.remove_prefix(std::min(text.find_first_not_of(u" \t\n\v\f\r"), text.size()));
  const bool negative = text.starts_with(u'-');
  if (negative || text.starts_with(u'+')) text.remove_prefix(1);
  UINT64 number = 0;
  for (const CHAR16 digit : text) {
    if (!IsDigit(digit)) break;
    if (__builtin_mul_overflow(number, 10, &number) || __builtin_add_overflow(number, digit - u'0', &number)) {
      return std::nullopt;
    }
  }
  if (negative && number > UINT64{1} << 63) return std::nullopt;
  return negative ? 0 - number : number;
}

}  // namespace

std::span<UINT8> WidgetValue::Resize(UINTN size) {
  mSize = size;
  if (size <= kInlineBytes) {
    mOutside.clear();
    std::ranges::fill(mInline, 0);
    return {mInline, size};
  }
  mOutside.assign(size, 0);
  return mOutside;
}

WidgetValue WidgetValue::FromBytes(Bytes bytes) {
  WidgetValue value;
  CopyBytes(value.Resize(bytes.size()), bytes);
  return value;
}

WidgetValue WidgetValue::FromNumber(UINT64 number) { return FromBytes(BytesOf(number)); }

WidgetValue WidgetValue::FromText(std::u16string_view text) {
  WidgetValue value;
  CopyBytes(value.Resize((text.size() + 1) * sizeof(CHAR16)), ElementBytes(text));
  return value;
}

WidgetValue WidgetValue::FromTime(const EFI_TIME& time) { return FromBytes(BytesOf(time)); }

UINT64 WidgetValue::AsNumber() const { return FrontOf<UINT64>(AsBytes()); }

std::u16string WidgetValue::AsText() const { return WideTextIn(AsBytes()); }

EFI_TIME WidgetValue::AsTime() const { return FrontOf<EFI_TIME>(AsBytes()); }

UINT64 ReadNumberByFormat(const WidgetValue& value, VALUE_FORMAT format) {
  const UINT64 number = value.AsNumber();
  switch (format) {
    case VALUE_FORMAT_U8: return static_cast<UINT8>(number);
    case VALUE_FORMAT_U16: return static_cast<UINT16>(number);
    case VALUE_FORMAT_U32: return static_cast<UINT32>(number);
    case VALUE_FORMAT_I8: return static_cast<INT8>(number);
    case VALUE_FORMAT_I16: return static_cast<INT16>(number);
    case VALUE_FORMAT_I32: return static_cast<INT32>(number);
    default: return number;
  }
}

std::u16string FormatDecimalW(INT64 number) { return FormatWideString(u"%ld", number); }

std::u16string FormatValueText(const WidgetValue& value, VALUE_FORMAT format, NumberBase base) {
  if (!value) return {};
  if (IsNumberFormat(format)) return FormatNumber(ReadNumberByFormat(value, format), format, base);
  const EFI_TIME time = value.AsTime();
  switch (format) {
    case VALUE_FORMAT_STRING:
    case VALUE_FORMAT_OPTION_STRING:
    case VALUE_FORMAT_MASKED_STRING:
    case VALUE_FORMAT_DISPLAY_STRING: return value.AsText();
    case VALUE_FORMAT_BOOL: return value.AsBytes()[0] != 0 ? u"1" : u"0";
    case VALUE_FORMAT_DATE: return FormatWideString(u"%02d/%02d/%04d", time.Day, time.Month, time.Year);
    case VALUE_FORMAT_TIME: return FormatWideString(u"%02d:%02d:%02d", time.Hour, time.Minute, time.Second);
    case VALUE_FORMAT_TIME_HM: return FormatWideString(u"%02d:%02d", time.Hour, time.Minute);
    default: return {};
  }
}

std::optional<UINT64> ParseHexText(std::u16string_view text) {
  UINT64 number = 0;
  for (const CHAR16 character : text) {
    const int digit = HexDigitValue(character);
    if (digit < 0 || number >> 60 != 0) return std::nullopt;
    number = number << 4 | digit;
  }
  return number;
}

WidgetValue ParseValueText(std::u16string_view text, VALUE_FORMAT format, NumberBase base) {
  if (IsNumberFormat(format)) {
    const bool decimal = base == NumberBase::SignedDecimal || base == NumberBase::UnsignedDecimal;
    const std::optional<UINT64> number = decimal ? ParseDecimalText(text) : ParseHexText(text);
    return number ? WidgetValue::FromNumber(*number) : WidgetValue();
  }
  const bool typed =
      format == VALUE_FORMAT_STRING || format == VALUE_FORMAT_OPTION_STRING || format == VALUE_FORMAT_MASKED_STRING;
  return typed ? WidgetValue::FromText(text) : WidgetValue();
}

UINT16 CountValueDigits(const WidgetValue& value, NumberBase base, VALUE_FORMAT format) {
  const UINT64 number = ReadNumberByFormat(value, format);
  if (number == 0) return 0;
  return static_cast<UINT16>(
      FormatNumber(number, base == NumberBase::SignedDecimal ? format : VALUE_FORMAT_U64, base).size());
}
