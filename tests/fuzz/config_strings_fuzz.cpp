#include "engine/core/forms/config_strings.h"

// The first two bytes place the field. Of the others, the lowest stand for whole keys.
extern "C" int LLVMFuzzerTestOneInput(const UINT8* data, size_t size) {
  constexpr std::u16string_view kKeys[] = {u"GUID=", u"&NAME=", u"&PATH=", u"&OFFSET=", u"&WIDTH=", u"&VALUE=", u"&Foo="};
  if (size < 2) return 0;
  std::u16string result;
  for (const UINT8 byte : Bytes(data, size).subspan(2)) {
    result += byte < std::size(kKeys) ? std::u16string(kKeys[byte]) : std::u16string(1, byte);
  }
  std::vector<UINT8> field(data[1]);
  (void)ConfigParseResult(result, {}, data[0], field);
  (void)ConfigParseResult(result, {.Name = u"Foo", .Flags = kVariableNameValue}, 0, field);
  return 0;
}
