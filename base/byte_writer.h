#pragma once

#include <string_view>
#include <utility>
#include <vector>

#include "base/bytes.h"

// Builds a record, packet or file whose size is ours to choose.
class ByteWriter {
 public:
  ByteWriter& Append(Bytes bytes) {
    for (const UINT8 byte : bytes) mBytes.push_back(byte);
    return *this;
  }

  // A little-endian number or a packed record.
  template <typename T>
  ByteWriter& Write(const T& value) {
    return Append(BytesOf(value));
  }

  ByteWriter& Byte(UINT8 value) { return Write(value); }
  ByteWriter& LittleEndian16(UINT16 value) { return Write(value); }
  ByteWriter& LittleEndian32(UINT32 value) { return Write(value); }
  ByteWriter& LittleEndian64(UINT64 value) { return Write(value); }
  ByteWriter& BigEndian16(UINT16 value) { return Write(__builtin_bswap16(value)); }
  ByteWriter& BigEndian32(UINT32 value) { return Write(__builtin_bswap32(value)); }

  // A text and its NUL.
  ByteWriter& WideText(std::u16string_view text) { return Append(ElementBytes(text)).LittleEndian16(0); }
  ByteWriter& AsciiText(std::string_view text) { return Append(ElementBytes(text)).Byte(0); }

  ByteWriter& Fill(UINTN count, UINT8 value = 0) {
    mBytes.resize(mBytes.size() + count, value);
    return *this;
  }
  ByteWriter& Align(UINTN alignment, UINT8 value = 0) { return Fill(AlignUp(Size(), alignment) - Size(), value); }

  // Fills in a length or checksum that was not known when its place was written.
  template <typename T>
  void Patch(UINTN offset, const T& value) {
    CopyBytes(MutableBytes(mBytes).subspan(offset), BytesOf(value));
  }

  UINTN Size() const { return mBytes.size(); }
  Bytes View() const { return mBytes; }
  std::vector<UINT8> Take() { return std::move(mBytes); }

 private:
  std::vector<UINT8> mBytes;
};
