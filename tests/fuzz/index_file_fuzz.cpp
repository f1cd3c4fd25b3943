// Whatever an index holds, the path that it yields can go into a request.
#include <cstdlib>

#include "base/text.h"
#include "tests/fuzz/fuzz_target.h"
#include "tests/support/machine.h"
#include "update/net/http_message.h"
#include "update/net/index_file.h"

extern "C" int LLVMFuzzerTestOneInput(const UINT8* data, size_t size) {
  static Machine machine;
  machine.Firmware().DebugOutput.clear();
  // Single bytes stand for the tags, which would take the fuzzer long to spell.
  constexpr std::string_view kTags[] = {"<version>", "<release-date>", "<path>"};
  std::string text;
  for (const UINT8 byte : Bytes(data, size)) byte < std::size(kTags) ? text += kTags[byte] : text += byte;

  const auto [newest, count] = AnalyzeIdx(ElementBytes(text));
  if (count > 20 || (count != 0 && HttpGetRequest("host", Narrow(newest.ROMPath + u'/' + newest.Name)).empty()))
    std::abort();
  return 0;
}

Seeds MakeSeeds() {
  const std::string_view index = "<version> 1003\r\n<release-date> 24/12/2026\r\n<path> \\FW\\NEW.ZIP\r\n";
  return {{index.begin(), index.end()}};
}
