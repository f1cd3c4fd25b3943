// Seeds: tests/engine/text/images/samples.
#include "tests/fuzz/blt_decoder_check.h"

// Passes the raw input and JpegDecodeToBlt to the shared check.
extern "C" int LLVMFuzzerTestOneInput(const UINT8* data, size_t size) {
  CheckBltDecoder(JpegDecodeToBlt, {data, size});
  return 0;
}
