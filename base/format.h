#pragma once

#include <array>
#include <span>
#include <string>
#include <string_view>

#include "platform/uefi/types.h"

// One argument of the formatter. It knows its own type, so a wrong or missing placeholder cannot misread it.
struct FormatArgument {
  enum class Kind { Unsigned, Signed, Wide, Ascii, Guid };

  template <typename T>
  requires std::is_integral_v<T> || std::is_enum_v<T> FormatArgument(T value)
      : Type(std::is_signed_v<T> ? Kind::Signed : Kind::Unsigned), Number(static_cast<UINT64>(value)) {}
  FormatArgument(std::u16string_view text) : Type(Kind::Wide), Number(text.size()), Data(text.data()) {}
  FormatArgument(std::string_view text) : Type(Kind::Ascii), Number(text.size()), Data(text.data()) {}
  FormatArgument(const std::u16string& text) : FormatArgument(std::u16string_view(text)) {}
  FormatArgument(const std::string& text) : FormatArgument(std::string_view(text)) {}
  FormatArgument(const CHAR16* text) : FormatArgument(std::u16string_view(text != nullptr ? text : u"")) {}
  FormatArgument(const CHAR8* text) : FormatArgument(std::string_view(text != nullptr ? text : "")) {}
  FormatArgument(const EFI_GUID& guid) : Type(Kind::Guid), Data(&guid) {}

  Kind Type;
  UINT64 Number = 0;  // Of a text, its length.
  const void* Data = nullptr;
};

// A placeholder is %[-][0][width][.precision][l]type. The types: d and u decimal, x and X hexadecimal, c a character,
// s a UCS-2 text, a and S an ASCII text, g a GUID, r a status name; %% is a percent sign.
std::u16string FormatWideStringV(std::u16string_view format, std::span<const FormatArgument> arguments);

template <typename... Arguments>
std::u16string FormatWideString(std::u16string_view format, const Arguments&... arguments) {
  return FormatWideStringV(format, std::array<FormatArgument, sizeof...(Arguments)>{FormatArgument(arguments)...});
}

// For a buffer of `size` characters, the NUL included.
template <typename... Arguments>
std::u16string FormatWideStringSized(UINTN size, std::u16string_view format, const Arguments&... arguments) {
  return FormatWideString(format, arguments...).substr(0, size != 0 ? size - 1 : 0);
}
