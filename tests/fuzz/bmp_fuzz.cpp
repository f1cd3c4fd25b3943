#include "tests/fuzz/blt_decoder_check.h"
#include "tests/fuzz/fuzz_target.h"

Seeds MakeSeeds() { return FilesIn("tests/engine/text/images/samples", ".bmp"); }

extern "C" int LLVMFuzzerTestOneInput(const UINT8* data, size_t size) {
  CheckBltDecoder(BmpDecodeToBlt, {data, size});
  return 0;
}
