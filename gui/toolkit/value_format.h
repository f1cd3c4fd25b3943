#pragma once

#include <algorithm>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/uefi/types.h"

// How a value's bytes are read and shown.
enum VALUE_FORMAT : UINT32 {
  VALUE_FORMAT_NONE = 0,
  VALUE_FORMAT_U8 = 101,
  VALUE_FORMAT_U16 = 102,
  VALUE_FORMAT_U32 = 103,
  VALUE_FORMAT_U64 = 104,
  VALUE_FORMAT_STRING = 105,
  VALUE_FORMAT_OPTION_STRING = 106,
  VALUE_FORMAT_BOOL = 107,
  VALUE_FORMAT_DATE = 108,
  VALUE_FORMAT_TIME = 109,
  VALUE_FORMAT_I8 = 110,
  VALUE_FORMAT_I16 = 111,
  VALUE_FORMAT_I32 = 112,
  VALUE_FORMAT_I64 = 113,
  VALUE_FORMAT_MASKED_STRING = 114,
  VALUE_FORMAT_DISPLAY_STRING = 115,
  VALUE_FORMAT_TIME_HM = 116,
};

// As in the flags of a numeric question.
enum class NumberBase : UINT8 { SignedDecimal = 0, UnsignedDecimal = 16, Hexadecimal = 32 };

// The bytes of a value that a widget shows or reports, as its variable stores them. Reading never passes their end:
// what is missing counts as zero. An empty one is "no value", which the empty text is not.
class WidgetValue {
 public:
  WidgetValue() = default;
  static WidgetValue FromBytes(std::span<const UINT8> bytes);
  // Eight bytes, so that any narrower field can be cut from the front.
  static WidgetValue FromNumber(UINT64 number);
  // With a terminator.
  static WidgetValue FromText(std::u16string_view text);
  static WidgetValue FromTime(const EFI_TIME& time);

  explicit operator bool() const { return mSize != 0; }
  std::span<const UINT8> AsBytes() const {
    return mSize <= kInlineBytes ? std::span<const UINT8>(mInline, mSize) : std::span<const UINT8>(mOutside);
  }
  // The first eight bytes.
  UINT64 AsNumber() const;
  // Up to the terminator or the end.
  std::u16string AsText() const;
  EFI_TIME AsTime() const;

  bool operator==(const WidgetValue& other) const { return std::ranges::equal(AsBytes(), other.AsBytes()); }

 private:
  // Zeroed.
  std::span<UINT8> Resize(UINTN size);

  // Numbers, times and short texts stay in place, so that comparing the values of a long form reads no other memory.
  static constexpr UINTN kInlineBytes = 32;
  UINTN mSize = 0;
  UINT8 mInline[kInlineBytes]{};
  std::vector<UINT8> mOutside;
};

constexpr bool IsSignedFormat(VALUE_FORMAT format) { return format >= VALUE_FORMAT_I8 && format <= VALUE_FORMAT_I64; }
constexpr bool IsNumberFormat(VALUE_FORMAT format) {
  return IsSignedFormat(format) || (format >= VALUE_FORMAT_U8 && format <= VALUE_FORMAT_U64);
}

// Cut to the format's width, then widened: with its sign for the signed formats.
UINT64 ReadNumberByFormat(const WidgetValue& value, VALUE_FORMAT format);

// Empty for no value and for an unknown format.
std::u16string FormatValueText(const WidgetValue& value, VALUE_FORMAT format,
                               NumberBase base = NumberBase::SignedDecimal);
// No value for a format that can't be typed, for bad hexadecimal digits and for a number beyond 64 bits.
WidgetValue ParseValueText(std::u16string_view text, VALUE_FORMAT format, NumberBase base = NumberBase::SignedDecimal);
// The characters that a number needs, its minus sign included. The number 0 needs none.
UINT16 CountValueDigits(const WidgetValue& value, NumberBase base, VALUE_FORMAT format);

std::u16string FormatDecimalW(INT64 number);
std::optional<UINT64> ParseHexText(std::u16string_view text);
