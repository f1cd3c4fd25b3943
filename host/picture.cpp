#include "host/picture.h"

#include <zlib.h>

#include <array>
#include <fstream>

#include "base/byte_writer.h"

namespace host {
namespace {

void WriteChunk(std::ofstream& file, std::string_view type, Bytes data) {
  const auto write = [&file](Bytes bytes) {
    file.write(reinterpret_cast<const char*>(bytes.data()), std::ssize(bytes));
  };
  UINT32 checksum = crc32(0, ElementBytes(type).data(), type.size());
  if (!data.empty()) checksum = crc32(checksum, data.data(), data.size());
  write(ByteWriter().BigEndian32(data.size()).Append(ElementBytes(type)).View());
  write(data);
  write(ByteWriter().BigEndian32(checksum).View());
}

// Deflate with its fixed codes: only the inflating half of zlib is built, and screens are mostly long runs. The same
// pixels always give the same bytes.
class FixedDeflate {
 public:
  explicit FixedDeflate(ByteWriter& out) : mOut(out) { Bits(0b011, 3); }  // the last block, with fixed codes

  void Compress(const std::vector<UINT8>& data, size_t rowSize) {
    std::vector<INT32> lastAt(1 << kHashBits, -1);
    for (size_t at = 0; at < data.size();) {
      size_t bestLength = 0, bestDistance = 0;
      const auto consider = [&](size_t from) {
        if (from >= at || at - from > kWindow) return;
        size_t length = 0;
        while (length < kLongestMatch && at + length < data.size() && data[from + length] == data[at + length]) {
          ++length;
        }
        if (length > bestLength) bestLength = length, bestDistance = at - from;
      };
      const UINT32 hash = at + 2 < data.size() ? Hash(&data[at]) : 0;
      if (at >= 3) consider(at - 3);
      if (at >= rowSize) consider(at - rowSize);
      if (at + 2 < data.size() && lastAt[hash] >= 0) consider(lastAt[hash]);
      if (at + 2 < data.size()) lastAt[hash] = static_cast<INT32>(at);
      if (bestLength >= 3) {
        Match(bestLength, bestDistance);
        at += bestLength;
      } else {
        Literal(data[at++]);
      }
    }
    Literal(kEndOfBlock);
    if (mCount != 0) mOut.Byte(static_cast<UINT8>(mBits));
  }

 private:
  static constexpr size_t kWindow = 32768, kLongestMatch = 258, kHashBits = 15;
  static constexpr UINT32 kEndOfBlock = 256;
  static constexpr std::array<UINT16, 29> kLengthBase = {3,  4,  5,  6,   7,   8,   9,   10,  11, 13,
                                                         15, 17, 19, 23,  27,  31,  35,  43,  51, 59,
                                                         67, 83, 99, 115, 131, 163, 195, 227, 258};
  static constexpr std::array<UINT8, 29> kLengthExtra = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                                                         2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
  static constexpr std::array<UINT16, 30> kDistanceBase = {
      1,   2,   3,   4,   5,   7,    9,    13,   17,   25,   33,   49,   65,    97,    129,
      193, 257, 385, 513, 769, 1025, 1537, 2049, 3073, 4097, 6145, 8193, 12289, 16385, 24577};

  static UINT32 Hash(const UINT8* bytes) {
    return (bytes[0] << 10 ^ bytes[1] << 5 ^ bytes[2]) & ((1 << kHashBits) - 1);
  }

  void Bits(UINT32 value, int count) {
    mBits |= value << mCount;
    for (mCount += count; mCount >= 8; mCount -= 8, mBits >>= 8) mOut.Byte(static_cast<UINT8>(mBits));
  }
  // Huffman codes go out from their highest bit.
  void Code(UINT32 code, int length) {
    UINT32 reversed = 0;
    for (int i = 0; i < length; ++i) reversed |= (code >> i & 1) << (length - 1 - i);
    Bits(reversed, length);
  }
  void Literal(UINT32 value) {
    if (value < 144) return Code(0x30 + value, 8);
    if (value < 256) return Code(0x190 + value - 144, 9);
    if (value < 280) return Code(value - 256, 7);
    Code(0xC0 + value - 280, 8);
  }
  void Match(size_t length, size_t distance) {
    size_t l = kLengthBase.size() - 1;
    while (kLengthBase[l] > length) --l;
    Literal(257 + l);
    Bits(length - kLengthBase[l], kLengthExtra[l]);
    size_t d = kDistanceBase.size() - 1;
    while (kDistanceBase[d] > distance) --d;
    Code(d, 5);
    Bits(distance - kDistanceBase[d], d < 4 ? 0 : static_cast<int>(d / 2 - 1));
  }

  ByteWriter& mOut;
  UINT32 mBits = 0;
  int mCount = 0;
};

}  // namespace

void Picture::SavePng(const std::string& path) const {
  constexpr UINT8 kEightBitRgb[] = {8, 2, 0, 0, 0};
  constexpr UINT16 kZlibHeader = 0x7801;
  const size_t rowSize = 1 + 3 * size_t{Width};  // each row starts with its filter, none
  std::vector<UINT8> rows(rowSize * Height);
  for (UINT32 y = 0; y < Height; ++y) {
    for (UINT32 i = 0; i < 3 * Width; ++i) rows[rowSize * y + 1 + i] = At(i / 3, y) >> (16 - i % 3 * 8);
  }
  ByteWriter stream;
  stream.BigEndian16(kZlibHeader);
  FixedDeflate(stream).Compress(rows, rowSize);
  stream.BigEndian32(adler32(1, rows.data(), rows.size()));

  std::ofstream file(path, std::ios::binary);
  file << "\x89PNG\r\n\x1A\n";
  WriteChunk(file, "IHDR", ByteWriter().BigEndian32(Width).BigEndian32(Height).Append(kEightBitRgb).View());
  WriteChunk(file, "IDAT", stream.View());
  WriteChunk(file, "IEND", {});
}

}  // namespace host
