#pragma once

#include <memory>
#include <span>

#include "platform/gfx/bitmap.h"
#include "platform/gfx/decoder_memory.h"
#include "platform/gfx/stream.h"

namespace gfx {

enum class ImageFormat { Bmp, Jpeg, Png };

class ImageDecoder {
 public:
  virtual ~ImageDecoder() = default;

  virtual ImageFormat Format() const = 0;
  // Reads the stream from its start. After a failure the bitmap holds nothing of use.
  virtual bool Decode(Stream& stream, Bitmap& bitmap) = 0;

  // Lends the decoder somewhere to keep its working blocks; `memory` must outlive it.
  void WorkIn(DecoderMemory& memory) { mMemory = &memory; }

 protected:
  DecoderMemory* WorkingMemory() const { return mMemory; }

 private:
  DecoderMemory* mMemory = nullptr;
};

// Gives a decoder when the stream begins as its format does.
using DecoderProbe = std::unique_ptr<ImageDecoder> (*)(Stream& stream);

std::unique_ptr<ImageDecoder> ProbePng(Stream& stream);

// The decoder of the first probe that knows the stream, or null. The stream is left rewound.
std::unique_ptr<ImageDecoder> ChooseDecoder(Stream& stream, std::span<const DecoderProbe> probes);

}  // namespace gfx
