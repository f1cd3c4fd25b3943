#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

namespace gfx {

// Where the bytes of a picture or a font come from.
class Stream {
 public:
  virtual ~Stream() = default;

  virtual uint64_t Length() const = 0;
  // The number of bytes really read. A request that passes the end reads none.
  virtual size_t Read(std::span<uint8_t> buffer) = 0;
  virtual bool Skip(uint64_t count) = 0;
  virtual bool Rewind() = 0;
  // All the bytes, if they need no reading.
  virtual std::span<const uint8_t> InMemory() const { return {}; }

  // Fills the whole buffer from that offset, or fails.
  bool ReadAt(uint64_t offset, std::span<uint8_t> buffer) {
    return Rewind() && Skip(offset) && Read(buffer) == buffer.size();
  }
};

// Borrows its bytes, which must outlive it.
class MemoryStream final : public Stream {
 public:
  explicit MemoryStream(std::span<const uint8_t> bytes) : mBytes(bytes) {}

  uint64_t Length() const override { return mBytes.size(); }
  size_t Read(std::span<uint8_t> buffer) override;
  bool Skip(uint64_t count) override;
  bool Rewind() override;
  std::span<const uint8_t> InMemory() const override { return mBytes; }

 private:
  std::span<const uint8_t> mBytes;
  size_t mPosition = 0;
};

}  // namespace gfx
