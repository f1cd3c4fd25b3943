#include "host/picture.h"

#include <zlib.h>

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

}  // namespace

// Each row is one stored block, since only the inflating half of zlib is built.
void Picture::SavePng(const std::string& path) const {
  constexpr UINT8 kEightBitRgb[] = {8, 2, 0, 0, 0};
  constexpr UINT16 kZlibHeader = 0x7801;
  std::ofstream file(path, std::ios::binary);
  file << "\x89PNG\r\n\x1A\n";
  WriteChunk(file, "IHDR", ByteWriter().BigEndian32(Width).BigEndian32(Height).Append(kEightBitRgb).View());

  ByteWriter stream;
  stream.BigEndian16(kZlibHeader);
  UINT32 checksum = 1;
  std::vector<UINT8> row(1 + 3 * Width);
  for (UINT32 y = 0; y < Height; ++y) {
    for (UINT32 i = 0; i < 3 * Width; ++i) row[1 + i] = At(i / 3, y) >> (16 - i % 3 * 8);
    stream.Byte(y + 1 == Height).LittleEndian16(row.size()).LittleEndian16(~row.size()).Append(row);
    checksum = adler32(checksum, row.data(), row.size());
  }
  WriteChunk(file, "IDAT", stream.BigEndian32(checksum).View());
  WriteChunk(file, "IEND", {});
}

}  // namespace host
