#include "engine/text/screen/text_numbers.h"

#include "base/format.h"

namespace {

constexpr UINT8 kNoDigit = 0xFF;

UINT8 DigitValue(CHAR16 character) {
  if (character >= u'0' && character <= u'9') return static_cast<UINT8>(character - u'0');
  if (character >= u'a' && character <= u'f') return static_cast<UINT8>(character - u'a' + 10);
  if (character >= u'A' && character <= u'F') return static_cast<UINT8>(character - u'A' + 10);
  return kNoDigit;
}

}  // namespace

UINT64 TextToNumber(std::u16string_view text, UINT8 base) {
  if (base == TEXT_NUMBER_SIGNED) {
    return text.starts_with(u'-') ? 0 - TextToNumber(text.substr(1), 10) : TextToNumber(text, 10);
  }
  if (base != 10 && base != 16) return 0;
  UINT64 number = 0;
  for (const CHAR16 character : text) {
    const UINT8 digit = DigitValue(character);
    if (digit >= base) break;
    number = number * base + digit;
  }
  return number;
}

std::u16string FormatTwoDigits(UINTN number) { return FormatWideString(u"%02d", number); }
