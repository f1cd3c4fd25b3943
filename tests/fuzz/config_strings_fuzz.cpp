/*
 * Turns fuzz bytes into a UTF-16 config string and has ConfigParseResult read it twice, first for
 * a field placed by the input, then for an item with a name. Bytes 0 to 6 expand to whole keys, so
 * the fuzzer can form key sequences without guessing letters.
 */
#include "engine/core/forms/config_strings.h"
#include "tests/fuzz/fuzz_target.h"

Seeds MakeSeeds() {
  using namespace std::literals;
  Seeds seeds;
  // Literals break after an escape because a following digit would join it: "\1" and "0041" in one
  // piece would begin with "\100". The first seed gives offset 2 and width 4, then reads
  // GUID=6e&NAME=0041&PATH=7fff0400 and so on.
  for (const auto text : {"\2\4\0"
                          "6e\1"
                          "0041\2"
                          "7fff0400\3"
                          "0002\4"
                          "0004\5"
                          "0a0B0c0D"sv,
                          "\2\4\0"
                          "6e\1"
                          "0041\2"
                          "7f\3"
                          "0\4"
                          "3\5"
                          "110000\3"
                          "3\4"
                          "9\5"
                          "99443322&\0"
                          "6e&ALTCFG=0000"sv,
                          "\0\6\0"
                          "6e\1"
                          "0046006f006f\2"
                          "7f\6"
                          "00480069&"sv}) {
    seeds.emplace_back(text.begin(), text.end());
  }
  return seeds;
}

// The first two bytes place the field. Of the others, the lowest stand for whole keys.
extern "C" int LLVMFuzzerTestOneInput(const UINT8* data, size_t size) {
  constexpr std::u16string_view kKeys[] = {u"GUID=",   u"&NAME=",  u"&PATH=", u"&OFFSET=",
                                           u"&WIDTH=", u"&VALUE=", u"&Foo="};
  if (size < 2) return 0;
  std::u16string result;
  for (const UINT8 byte : Bytes(data, size).subspan(2)) {
    result += byte < std::size(kKeys) ? std::u16string(kKeys[byte]) : std::u16string(1, byte);
  }
  // Exactly as long as the second byte says, 0 to 255, so an empty field occurs too.
  std::vector<UINT8> field(data[1]);
  (void)ConfigParseResult(result, {}, data[0], field);
  (void)ConfigParseResult(result, {.Name = u"Foo", .Flags = kVariableNameValue}, 0, field);
  return 0;
}
