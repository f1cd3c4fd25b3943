#include "engine/text/screen/text_numbers.h"

#include "base/format.h"
#include "base/text.h"

UINT64 TextToNumber(std::u16string_view text, UINT8 base) {
  if (base == TEXT_NUMBER_SIGNED) {
    return text.starts_with(u'-') ? 0 - TextToNumber(text.substr(1), 10) : TextToNumber(text, 10);
  }
  if (base != 10 && base != 16) return 0;
  UINT64 number = 0;
  for (const CHAR16 character : text) {
    const int digit = HexDigitValue(character);
    if (digit < 0 || digit >= base) break;
    number = number * base + static_cast<UINT64>(digit);
  }
  return number;
}

std::u16string FormatTwoDigits(UINTN number) { return FormatWideString(u"%02d", number); }
