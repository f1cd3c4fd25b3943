#include "platform/gfx/stream.h"

#include <algorithm>

namespace gfx {

size_t MemoryStream::Read(std::span<uint8_t> buffer) {
  const auto rest = mBytes.subspan(mPosition);
  if (!Skip(buffer.size())) return 0;
  std::copy_n(rest.begin(), buffer.size(), buffer.begin());
  return buffer.size();
}

bool MemoryStream::Skip(uint64_t count) {
  if (count > mBytes.size() - mPosition) return false;
  mPosition += count;
  return true;
}

bool MemoryStream::Rewind() {
  mPosition = 0;
  return true;
}

}  // namespace gfx
