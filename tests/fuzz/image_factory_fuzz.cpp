// Whatever a stream holds, it gives a picture that can be drawn, or none, and no memory stays behind.
#include <cstdlib>

#include "engine/text/images/image_decoders.h"
#include "platform/gfx/canvas.h"
#include "tests/fuzz/fuzz_target.h"
#include "tests/support/machine.h"

Seeds MakeSeeds() { return FilesIn("tests/engine/text/images/samples"); }

extern "C" int LLVMFuzzerTestOneInput(const UINT8* data, size_t size) {
  static Machine machine;
  const UINTN blocks = machine.Pool().BlocksInUse();
  if (const auto picture = DecodeImage({data, size})) {
    gfx::Bitmap target;
    if (picture->IsEmpty() || !target.Allocate(7, 5)) std::abort();
    gfx::Canvas(target).DrawBitmapScaled(*picture, target.Bounds());
  }
  if (machine.Pool().BlocksInUse() != blocks) std::abort();
  return 0;
}
