// Whatever a resolver sends, an address that we take from it stands in it.
#include <cstdlib>
#include <cstring>

#include "base/byte_writer.h"
#include "tests/fuzz/fuzz_target.h"
#include "tests/support/machine.h"
#include "update/net/dns_message.h"

extern "C" int LLVMFuzzerTestOneInput(const UINT8* data, size_t size) {
  static Machine machine;
  machine.Firmware().DebugOutput.clear();
  const std::vector<UINT8> query = DNS_BuildQuery(1, "a.b");
  const Bytes input(data, size);
  // The same bytes again, as the answers behind a sound header and question.
  ByteWriter behindQuestion = ByteWriter().Append(query).Append(input);
  behindQuestion.Patch(2, std::array<UINT8, 6>{0x81, 0x80, 0, 1, 0, 9});
  for (const Bytes response : {input, behindQuestion.View()}) {
    const auto address = DNS_AnswerCheck(query, response);
    if (address && memmem(data, size, address->Addr, sizeof(*address)) == nullptr) std::abort();
  }
  return 0;
}

Seeds MakeSeeds() {
  const std::vector<UINT8> alias = {0xC0, 12, 0, 5, 0, 1, 0, 0, 0, 60, 0, 2, 0xC0, 14};
  const std::vector<UINT8> address = {0xC0, 12, 0, 1, 0, 1, 0, 0, 0, 60, 0, 4, 203, 0, 113, 80};
  return {DNS_BuildQuery(1, "a.b"), ByteWriter().Append(alias).Append(address).Take()};
}
