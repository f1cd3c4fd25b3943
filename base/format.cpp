#include "base/format.h"

#include <algorithm>

#include "base/text.h"

namespace {

using Kind = FormatArgument::Kind;

constexpr UINTN kMaxWidth = 255;

constexpr std::string_view kErrorNames =
    "Load Error,Invalid Parameter,Unsupported,Bad Buffer Size,Buffer Too Small,Not Ready,Device Error,Write Protected,"
    "Out of Resources,Volume Corrupt,Volume Full,No Media,Media changed,Not Found,Access Denied,No Response,No mapping,"
    "Time out,Not started,Already started,Aborted,ICMP Error,TFTP Error,Protocol Error,Incompatible Version,"
    "Security Violation,CRC Error";

struct Placeholder {
  bool LeftAligned = false;
  bool ZeroPadded = false;
  UINTN Width = 0;
  UINTN Precision = std::u16string::npos;
  CHAR16 Type = 0;
};

bool Take(std::u16string_view& format, CHAR16 c) {
  if (!format.starts_with(c)) return false;
  format.remove_prefix(1);
  return true;
}

UINTN TakeNumber(std::u16string_view& format) {
  UINTN number = 0;
  for (; !format.empty() && IsDigit(format[0]); format.remove_prefix(1)) {
    number = std::min(number * 10 + (format[0] - u'0'), kMaxWidth);
  }
  return number;
}

Placeholder TakePlaceholder(std::u16string_view& format) {
  Placeholder placeholder{
      .LeftAligned = Take(format, u'-'), .ZeroPadded = Take(format, u'0'), .Width = TakeNumber(format)};
  if (Take(format, u'.')) placeholder.Precision = TakeNumber(format);
  while (Take(format, u'l') || Take(format, u'L')) {
  }
  if (!format.empty()) placeholder.Type = format[0];
  Take(format, placeholder.Type);
  return placeholder;
}

std::u16string Digits(UINT64 value, UINT64 base, CHAR16 firstLetter = u'A') {
  std::u16string digits;
  do {
    const UINT64 digit = value % base;
    digits.insert(0, 1, static_cast<CHAR16>(digit < 10 ? u'0' + digit : firstLetter + digit - 10));
    value /= base;
  } while (value != 0);
  return digits;
}

std::u16string StatusName(UINT64 status) {
  if (status == EFI_SUCCESS) return u"Success";
  const auto names = Split(kErrorNames, ',');
  return status - EFI_LOAD_ERROR < names.size() ? Widen(names[status - EFI_LOAD_ERROR]) : Digits(status, 16);
}

std::u16string GuidText(const EFI_GUID& guid) {
  const UINT8* tail = guid.Data4;
  return FormatWideString(u"%08X-%04X-%04X-%02X%02X-%02X%02X%02X%02X%02X%02X", UINT32{guid.Data1}, UINT16{guid.Data2},
                          UINT16{guid.Data3}, tail[0], tail[1], tail[2], tail[3], tail[4], tail[5], tail[6], tail[7]);
}

std::u16string NumberText(CHAR16 type, const FormatArgument& argument) {
  switch (type) {
    case u'x': return Digits(argument.Number, 16, u'a');
    case u'X': return Digits(argument.Number, 16);
    case u'c': return {static_cast<CHAR16>(argument.Number)};
    case u'r': return StatusName(argument.Number);
    default:
      const bool negative = argument.Type == Kind::Signed && static_cast<INT64>(argument.Number) < 0;
      return negative ? u'-' + Digits(-argument.Number, 10) : Digits(argument.Number, 10);
  }
}

std::u16string ArgumentText(const Placeholder& placeholder, const FormatArgument& argument) {
  const UINTN length = std::min(argument.Number, placeholder.Precision);
  switch (argument.Type) {
    case Kind::Wide: return {static_cast<const CHAR16*>(argument.Data), length};
    case Kind::Ascii: return Widen({static_cast<const CHAR8*>(argument.Data), length});
    case Kind::Guid: return GuidText(*static_cast<const EFI_GUID*>(argument.Data));
    default: return NumberText(placeholder.Type, argument);
  }
}

std::u16string Padded(std::u16string text, const Placeholder& placeholder) {
  const UINTN padding = placeholder.Width - std::min(placeholder.Width, text.size());
  if (placeholder.LeftAligned) return text.append(padding, u' ');
  if (placeholder.ZeroPadded) return text.insert(text.starts_with(u'-') ? 1 : 0, padding, u'0');
  return text.insert(0, padding, u' ');
}

}  // namespace

std::u16string FormatWideStringV(std::u16string_view format, std::span<const FormatArgument> arguments) {
  std::u16string result;
  while (!format.empty()) {
    if (!Take(format, u'%')) {
      result += format[0];
      format.remove_prefix(1);
    } else if (Take(format, u'%')) {
      result += u'%';
    } else if (const Placeholder placeholder = TakePlaceholder(format); !arguments.empty()) {
      result += Padded(ArgumentText(placeholder, arguments.front()), placeholder);
      arguments = arguments.subspan(1);
    }
  }
  return result;
}
