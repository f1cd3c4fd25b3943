/*
 * Looks up the variable A in a store made of the input, and aborts if a value that is not empty
 * reaches outside the input.
 */
#include <cstdlib>

#include "engine/core/variables/nvar_store.h"
#include "tests/fuzz/fuzz_target.h"
#include "tools/hii/setup_data_builder.h"

Seeds MakeSeeds() { return {tools::BuildDefaultStore({{u"Other", {1}, {1, 2}}, {u"A", {}, {3, 4, 5}}})}; }

extern "C" int LLVMFuzzerTestOneInput(const UINT8* data, size_t size) {
  const auto value = NvarGetVariable({data, size}, u"A", {});
  if (value && !value->empty() && (value->data() < data || value->data() + value->size() > data + size)) std::abort();
  return 0;
}
