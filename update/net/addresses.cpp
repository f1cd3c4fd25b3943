#include "update/net/addresses.h"

#include "base/format.h"
#include "base/text.h"

std::optional<EFI_IPv4_ADDRESS> ParseDottedQuad(std::u16string_view text) {
  constexpr std::u16string_view kWhiteSpace = u" \t\r\n";
  text.remove_prefix(std::min(text.find_first_not_of(kWhiteSpace), text.size()));
  text = text.substr(0, text.find_first_of(kWhiteSpace));

  EFI_IPv4_ADDRESS address{};
  UINTN octet = 0;
  bool hasDigit = false;
  for (const CHAR16 c : text) {
    if (c == u'.' && std::exchange(hasDigit, false) && ++octet < sizeof(address)) continue;
    if (!IsDigit(c)) return std::nullopt;
    const UINTN value = address.Addr[octet] * 10 + (c - u'0');
    if (value > 255) return std::nullopt;
    address.Addr[octet] = value;
    hasDigit = true;
  }
  if (!hasDigit || octet + 1 != sizeof(address)) return std::nullopt;
  return address;
}

std::u16string FormatDottedQuad(const EFI_IPv4_ADDRESS& address) {
  const auto [a, b, c, d] = address.Addr;
  return FormatWideString(u"%d.%d.%d.%d", a, b, c, d);
}
