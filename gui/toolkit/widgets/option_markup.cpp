#include "gui/toolkit/widgets/option_markup.h"

#include "base/text.h"

namespace {

// Where the fields begin, in UTF-16 units.
constexpr size_t kLengthAt = 4;
constexpr size_t kInkAt = 7;
constexpr size_t kBackgroundAt = 16;
constexpr size_t kColoredTextStart = 25;
constexpr size_t kStatusModeAt = 2;
constexpr size_t kStatusInkAt = 7;
constexpr size_t kStatusEndAt = 12;
constexpr size_t kStatusTextStart = 13;

constexpr size_t kLengthDigits = 2;
constexpr size_t kColorDigits = 8;
constexpr gfx::Color kStatusRed = 0xFFFF0037;

// Any character but a digit or a capital up to F counts as 0.
UINT32 HexField(std::u16string_view digits) {
  UINT32 value = 0;
  for (const CHAR16 digit : digits) value = value << 4 | (digit <= u'F' ? std::max(HexDigitValue(digit), 0) : 0);
  return value;
}

// The length that the markup claims counts only as far as the option goes.
std::u16string_view MarkedText(std::u16string_view option, size_t start) {
  return option.substr(start, HexField(option.substr(kLengthAt, kLengthDigits)));
}

}  // namespace

std::optional<ColoredOption> ParseColorPrefix(std::u16string_view option) {
  if (option.size() < kColoredTextStart || !option.starts_with(u"[:C")) return std::nullopt;
  return ColoredOption{MarkedText(option, kColoredTextStart), HexField(option.substr(kInkAt, kColorDigits)),
                       HexField(option.substr(kBackgroundAt, kColorDigits))};
}

std::optional<StatusMarker> ParseStatusMarker(std::span<const std::u16string> options) {
  if (options.size() != 3) return std::nullopt;
  const std::u16string_view option = options.back();
  if (option.size() < kStatusTextStart || !option.starts_with(u"[:") || option[kStatusEndAt] != u']') {
    return std::nullopt;
  }
  return StatusMarker{MarkedText(option, kStatusTextStart), option[kStatusInkAt] == u'R' ? kStatusRed : gfx::kWhite,
                      option[kStatusModeAt] != u'N'};
}
