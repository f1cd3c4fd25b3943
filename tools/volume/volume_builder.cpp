#include "tools/volume/volume_builder.h"

#include <numeric>

#include "base/byte_reader.h"
#include "base/byte_writer.h"

namespace tools {
namespace {

constexpr UINT8 kErased = 0xFF;
constexpr UINT32 kBlockSize = 4096;
// Readable, memory-mapped, erased to ones, aligned to 16 bytes.
constexpr UINT32 kVolumeAttributes = 0x00040E06;
// The three state bits of a complete file, cleared as flash is written.
constexpr UINT8 kFileValid = 0xF8;
constexpr UINT8 kNoFileChecksum = 0xAA;

}  // namespace

Blob Section(UINT8 type, Bytes contents) {
  const auto size = static_cast<UINT32>(sizeof(EFI_COMMON_SECTION_HEADER) + contents.size());
  return ByteWriter().Write(EFI_COMMON_SECTION_HEADER{size, type}).Append(contents).Take();
}

Blob FreeformSection(const EFI_GUID& subType, Bytes contents) {
  return Section(EFI_SECTION_FREEFORM_SUBTYPE_GUID, ByteWriter().Write(subType).Append(contents).View());
}

Blob AlwaysReadySection() {
  constexpr UINT8 kTrueThenEnd[] = {0x06, 0x08};
  return Section(EFI_SECTION_DXE_DEPEX, kTrueThenEnd);
}

Blob SectionRun(const std::vector<Blob>& sections) {
  ByteWriter run;
  for (const Blob& section : sections) run.Align(4).Append(section);
  return run.Take();
}

Blob FirmwareFile(const EFI_GUID& name, UINT8 type, const std::vector<Blob>& sections) {
  const Blob contents = SectionRun(sections);
  EFI_FFS_FILE_HEADER header{.Name = name, .Type = type, .Size = static_cast<UINT32>(sizeof(header) + contents.size())};
  const Bytes summed = BytesOf(header);
  header.HeaderChecksum = -std::accumulate(summed.begin(), summed.end(), 0);
  header.FileChecksum = kNoFileChecksum;
  header.State = kFileValid;
  return ByteWriter().Write(header).Append(contents).Take();
}

Blob FirmwareVolume(const std::vector<Blob>& files) {
  constexpr UINT16 kHeaderLength = sizeof(EFI_FIRMWARE_VOLUME_HEADER) + 4 * sizeof(UINT32);
  ByteWriter volume;
  volume.Fill(kHeaderLength);
  for (const Blob& file : files) volume.Align(8, kErased).Append(file);
  volume.Align(kBlockSize, kErased);

  EFI_FIRMWARE_VOLUME_HEADER header{.FileSystemGuid = EFI_FIRMWARE_FILE_SYSTEM2_GUID,
                                    .FvLength = volume.Size(),
                                    .Signature = EFI_FVH_SIGNATURE,
                                    .Attributes = kVolumeAttributes,
                                    .HeaderLength = kHeaderLength,
                                    .Revision = 2};
  const UINT32 blockMap[] = {static_cast<UINT32>(volume.Size() / kBlockSize), kBlockSize};
  volume.Patch(0, header);
  volume.Patch(sizeof(header), blockMap);
  for (ByteReader words(volume.View().first(kHeaderLength)); !words.AtEnd();) header.Checksum -= words.LittleEndian16();
  volume.Patch(0, header);
  return volume.Take();
}

}  // namespace tools
