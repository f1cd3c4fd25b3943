#include <cstdlib>

#include "engine/core/variables/nvar_store.h"

extern "C" int LLVMFuzzerTestOneInput(const UINT8* data, size_t size) {
  // An empty name and a zero GUID are ones that the fuzzer can hit upon.
  const auto value = NvarGetVariable({data, size}, u"", {});
  if (value && !value->empty() && (value->data() < data || value->data() + value->size() > data + size)) std::abort();
  return 0;
}
