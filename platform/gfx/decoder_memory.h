#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/gfx/buffer.h"

namespace gfx {

// Where a PNG decode keeps its libraries' working blocks: their state, the inflate window and a few rows, some 60 KiB
// for a picture of the screen's width. The firmware takes longer to free such blocks than to decode a small picture
// in them, so one who decodes many pictures lends the decoder this, which keeps one block from picture to picture.
// Blocks are handed out from its start, and taken back all at once when the decode is over; what does not fit comes
// from the heap as usual.
class DecoderMemory {
 public:
  static constexpr size_t kBytes = 96 * 1024;

  DecoderMemory() = default;
  DecoderMemory(const DecoderMemory&) = delete;
  DecoderMemory& operator=(const DecoderMemory&) = delete;

  // Null when it is full, or without memory for it.
  void* Allocate(size_t size) {
    constexpr size_t kAlignment = 16;
    if (!mBlock) mBlock = AllocateUnfilledBuffer<uint8_t>(kBytes);
    const size_t aligned = (size + kAlignment - 1) & ~(kAlignment - 1);
    if (!mBlock || aligned < size || aligned > kBytes - mUsed) return nullptr;
    void* block = &mBlock[mUsed];
    mUsed += aligned;
    return block;
  }

  bool Holds(const void* block) const {
    const auto* byte = static_cast<const uint8_t*>(block);
    return mBlock && byte >= mBlock.get() && byte < mBlock.get() + kBytes;
  }

  // Every block it handed out is free again.
  void Clear() { mUsed = 0; }

 private:
  Buffer<uint8_t> mBlock;
  size_t mUsed = 0;
};

}  // namespace gfx
