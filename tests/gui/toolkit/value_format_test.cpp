/*
 * Checks the conversion between a stored widget value and the text that a user sees or types.
 * Tables of cases go through FormatValueText and CountValueDigits in one direction and
 * ParseValueText in the other. The format decides how many bytes count and whether they carry a
 * sign, and the base how the number is written.
 */
#include "gui/toolkit/value_format.h"

#include <gtest/gtest.h>

#include "base/bytes.h"

namespace {

constexpr auto kSigned = NumberBase::SignedDecimal;
constexpr auto kUnsigned = NumberBase::UnsignedDecimal;
constexpr auto kHex = NumberBase::Hexadecimal;
constexpr UINT64 kAllOnes = ~UINT64{0};

TEST(ValueFormat, ShowsANumberAtItsWidthSignAndBase) {
  // The number is first cut to the format's width: 0x12FF as U8 is 0xFF, or 255. Signed formats
  // are then extended to 64 bits, which is why an I8 of -1 has sixteen hexadecimal digits. The
  // digit count includes a minus sign, but is 0 for zero although its text is "0". An unknown base
  // gives no text.
  const struct {
    UINT64 Number;
    VALUE_FORMAT Format;
    NumberBase Base;
    std::u16string Text;
    UINT16 Digits;
  } cases[] = {
      {0x12FF, VALUE_FORMAT_U8, kSigned, u"255", 3},
      {0xFF, VALUE_FORMAT_I8, kSigned, u"-1", 2},
      {0xFF, VALUE_FORMAT_I8, kHex, u"FFFFFFFFFFFFFFFF", 16},
      {0xFFD3, VALUE_FORMAT_I16, kSigned, u"-45", 3},
      {0x100ABCDEF, VALUE_FORMAT_U32, kHex, u"ABCDEF", 6},
      {0, VALUE_FORMAT_U16, kUnsigned, u"0", 0},
      {kAllOnes, VALUE_FORMAT_U64, kUnsigned, u"18446744073709551615", 20},
      {UINT64{1} << 63, VALUE_FORMAT_I64, kSigned, u"-9223372036854775808", 20},
      {7, VALUE_FORMAT_U8, NumberBase{48}, u"", 0},
  };
  for (const auto& [number, format, base, text, digits] : cases) {
    EXPECT_EQ(FormatValueText(WidgetValue::FromNumber(number), format, base), text);
    EXPECT_EQ(CountValueDigits(WidgetValue::FromNumber(number), base, format), digits) << number;
  }
}

TEST(ValueFormat, ShowsDatesTimesAndFlags) {
  const auto time = WidgetValue::FromTime({.Year = 2024, .Month = 3, .Day = 7, .Hour = 9, .Minute = 5, .Second = 1});
  EXPECT_EQ(FormatValueText(time, VALUE_FORMAT_DATE), u"07/03/2024");
  EXPECT_EQ(FormatValueText(time, VALUE_FORMAT_TIME), u"09:05:01");
  EXPECT_EQ(FormatValueText(time, VALUE_FORMAT_TIME_HM), u"09:05");
  EXPECT_EQ(FormatValueText(WidgetValue::FromNumber(2), VALUE_FORMAT_BOOL), u"1");
  EXPECT_EQ(FormatValueText(time, VALUE_FORMAT_NONE), u"");
}

TEST(ValueFormat, ReadsNothingBeyondAValuesEnd) {
  // No terminator follows, so only the value's size can end the text. Likewise, the single byte
  // below is widened with zeros to 64 bits.
  const CHAR16 unterminated[] = {u'f', u'u', u'l', u'l'};
  EXPECT_EQ(FormatValueText(WidgetValue::FromBytes(BytesOf(unterminated)), VALUE_FORMAT_STRING), u"full");
  EXPECT_EQ(FormatValueText(WidgetValue::FromBytes(BytesOf(UINT8{9})), VALUE_FORMAT_U64), u"9");
  EXPECT_EQ(FormatValueText({}, VALUE_FORMAT_BOOL), u"");
}

TEST(ValueFormat, ParsesTypedNumbersAndRefusesThoseThatDoNotFit) {
  // Hexadecimal refuses the whole text at a wrong digit, while decimal skips leading spaces and
  // stops at the first character that is no digit: " -12x" is -12 and "none" is 0. What counts for
  // overflow is the value, not the length, so a leading zero is accepted.
  const struct {
    std::u16string Text;
    NumberBase Base;
    std::optional<UINT64> Number;
  } cases[] = {
      {u"1a", kHex, 26},
      {u"1G", kHex, {}},
      {u"", kHex, 0},
      {u"0FFFFFFFFFFFFFFFF", kHex, kAllOnes},
      {u"10000000000000000", kHex, {}},
      {u" -12x", kSigned, 0 - UINT64{12}},
      {u"none", kSigned, 0},
      {u"18446744073709551615", kUnsigned, kAllOnes},
      {u"18446744073709551616", kUnsigned, {}},
      {u"-9223372036854775809", kSigned, {}},
  };
  for (const auto& [text, base, number] : cases) {
    // A refusal is an empty WidgetValue, which differs from a value holding 0.
    EXPECT_EQ(ParseValueText(text, VALUE_FORMAT_U64, base), number ? WidgetValue::FromNumber(*number) : WidgetValue())
        << testing::PrintToString(text);
  }
}

TEST(ValueFormat, AnEmptyTextIsAValueButAReadOnlyFormatGivesNone) {
  EXPECT_TRUE(ParseValueText(u"", VALUE_FORMAT_MASKED_STRING));
  EXPECT_FALSE(ParseValueText(u"text", VALUE_FORMAT_DISPLAY_STRING));
  EXPECT_FALSE(ParseValueText(u"07/03/2024", VALUE_FORMAT_DATE));
}

}  // namespace
