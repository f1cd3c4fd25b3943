#include "platform/gfx/image_decoder.h"

namespace gfx {

std::unique_ptr<ImageDecoder> ChooseDecoder(Stream& stream, std::span<const DecoderProbe> probes) {
  for (const DecoderProbe probe : probes) {
    auto decoder = probe(stream);
    stream.Rewind();
    if (decoder) return decoder;
  }
  return nullptr;
}

}  // namespace gfx
