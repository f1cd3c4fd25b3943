#include "host/hii/collation.h"

#include "base/text.h"

namespace host {
namespace {

INTN EFIAPI Compare(EFI_UNICODE_COLLATION_PROTOCOL*, const CHAR16* a, const CHAR16* b) {
  while (*a != 0 && ToUpper(*a) == ToUpper(*b)) ++a, ++b;
  return INTN{ToUpper(*a)} - ToUpper(*b);
}

// `set` is what stands between the brackets: characters and ranges.
bool InSet(CHAR16 c, std::u16string_view set) {
  for (size_t i = 0; i < set.size(); ++i) {
    const CHAR16 first = set[i];
    if (i + 2 < set.size() && set[i + 1] == u'-') i += 2;
    if (ToUpper(c) >= ToUpper(first) && ToUpper(c) <= ToUpper(set[i])) return true;
  }
  return false;
}

bool Matches(std::u16string_view text, std::u16string_view pattern) {
  if (pattern.empty()) return text.empty();
  if (pattern[0] == u'*')
    return Matches(text, pattern.substr(1)) || (!text.empty() && Matches(text.substr(1), pattern));
  if (text.empty()) return false;
  if (pattern[0] == u'[') {
    const size_t end = pattern.find(u']');
    return end != pattern.npos && InSet(text[0], pattern.substr(1, end - 1)) &&
           Matches(text.substr(1), pattern.substr(end + 1));
  }
  return (pattern[0] == u'?' || ToUpper(pattern[0]) == ToUpper(text[0])) && Matches(text.substr(1), pattern.substr(1));
}

BOOLEAN EFIAPI Match(EFI_UNICODE_COLLATION_PROTOCOL*, const CHAR16* text, const CHAR16* pattern) {
  return Matches(text, pattern);
}

template <CHAR16 (*Convert)(CHAR16)>
void EFIAPI ConvertCase(EFI_UNICODE_COLLATION_PROTOCOL*, CHAR16* text) {
  for (; *text != 0; ++text) *text = Convert(*text);
}

}  // namespace

EFI_UNICODE_COLLATION_PROTOCOL CollationProtocol() {
  return {Compare, Match, ConvertCase<ToLower>, ConvertCase<ToUpper>};
}

}  // namespace host
