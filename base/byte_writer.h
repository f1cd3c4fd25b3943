#pragma once

#include <string_view>
#include <utility>
#include <vector>

#include "base/bytes.h"
#include "base/secret_bytes.h"

// Builds a record, packet or file whose size is ours to choose.
template <typename Storage>
class BasicByteWriter {
 public:
  BasicByteWriter& Append(Bytes bytes) {
    for (const UINT8 byte : bytes) mBytes.push_back(byte);
    return *this;
  }

  // A little-endian number or a packed record.
  template <typename T>
  BasicByteWriter& Write(const T& value) {
    return Append(BytesOf(value));
  }

  BasicByteWriter& Byte(UINT8 value) { return Write(value); }
  BasicByteWriter& LittleEndian16(UINT16 value) { return Write(value); }
  BasicByteWriter& LittleEndian32(UINT32 value) { return Write(value); }
  BasicByteWriter& LittleEndian64(UINT64 value) { return Write(value); }
  BasicByteWriter& BigEndian16(UINT16 value) { return Write(__builtin_bswap16(value)); }
  BasicByteWriter& BigEndian32(UINT32 value) { return Write(__builtin_bswap32(value)); }

  // A text and its NUL.
  BasicByteWriter& WideText(std::u16string_view text) { return Append(ElementBytes(text)).LittleEndian16(0); }
  BasicByteWriter& AsciiText(std::string_view text) { return Append(ElementBytes(text)).Byte(0); }

  BasicByteWriter& Fill(UINTN count, UINT8 value = 0) {
    mBytes.resize(mBytes.size() + count, value);
    return *this;
  }
  BasicByteWriter& Align(UINTN alignment, UINT8 value = 0) { return Fill(AlignUp(Size(), alignment) - Size(), value); }

  // Fills in a length or checksum that was not known when its place was written.
  template <typename T>
  void Patch(UINTN offset, const T& value) {
    CopyBytes(MutableBytes(mBytes).subspan(offset), BytesOf(value));
  }

  UINTN Size() const { return mBytes.size(); }
  Bytes View() const { return mBytes; }
  Storage Take() { return std::move(mBytes); }

 private:
  Storage mBytes;
};

using ByteWriter = BasicByteWriter<std::vector<UINT8>>;
// For what carries a password or key.
using SecretByteWriter = BasicByteWriter<SecretBytes>;
