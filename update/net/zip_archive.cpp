#include "update/net/zip_archive.h"

#include <zlib.h>

#include "base/byte_reader.h"
#include "base/status_codes.h"
#include "platform/uefi/services.h"

namespace {

struct [[gnu::packed]] ZIP_LOCAL_HEADER {
  UINT32 Signature;
  UINT16 VersionNeeded;
  UINT16 Flags;
  UINT16 Method;
  UINT16 Time;
  UINT16 Date;
  UINT32 Crc32;
  UINT32 CompressedSize;
  UINT32 UncompressedSize;
  UINT16 NameLength;
  UINT16 ExtraLength;
};
static_assert(sizeof(ZIP_LOCAL_HEADER) == 30);

constexpr UINTN kLongestName = 127;
// No DEFLATE stream expands further.
constexpr UINT64 kBestRatio = 1032;

// Shortens the output to what was produced.
EFI_STATUS InflateRaw(Bytes input, PoolBuffer& output) {
  z_stream stream{.next_in = const_cast<UINT8*>(input.data()),
                  .avail_in = static_cast<UINT32>(input.size()),
                  .next_out = output.data(),
                  .avail_out = static_cast<UINT32>(output.size())};
  if (inflateInit2(&stream, -MAX_WBITS) != Z_OK) return EFI_OUT_OF_RESOURCES;
  inflate(&stream, Z_FINISH);
  output.Truncate(stream.total_out);
  inflateEnd(&stream);
  return EFI_SUCCESS;
}

EFI_STATUS CheckCrc32(Bytes contents, UINT32 expected) {
  UINT32 crc = 0;
  // The service refuses empty contents, and so do we.
  if (!EFI_ERROR(gBootServices->CalculateCrc32(contents.data(), contents.size(), &crc)) && crc == expected)
    return EFI_SUCCESS;
  ReportDebugMessage(u"Check CRC32 error: %x != %x", crc, expected);
  return EFI_CRC_ERROR;
}

}  // namespace

EFI_STATUS UnzipRom(Bytes archive, ZipMember& member) {
  ByteReader reader(archive);
  const auto header = reader.Read<ZIP_LOCAL_HEADER>();
  const Bytes name = reader.Bytes(header.NameLength);
  reader.Skip(header.ExtraLength);
  const Bytes compressed = reader.Bytes(header.CompressedSize);
  if (reader.Overran() || name.size() > kLongestName || header.UncompressedSize > compressed.size() * kBestRatio) {
    return EFI_BAD_BUFFER_SIZE;
  }

  // Inflate writes what it produces, and the rest is cut off.
  PoolBuffer contents = PoolBuffer::AllocateUnfilled(header.UncompressedSize);
  if (!contents) return EFI_OUT_OF_RESOURCES;
  RETURN_IF_ERROR(InflateRaw(compressed, contents));
  RETURN_IF_ERROR(CheckCrc32(contents, header.Crc32));
  member = {std::u16string(name.begin(), name.end()), std::move(contents)};
  return EFI_SUCCESS;
}
