#include "base/volume_in_memory.h"

#include <algorithm>
#include <bit>
#include <numeric>

#include "base/byte_reader.h"
#include "base/protocols.h"
#include "platform/uefi/firmware_volume.h"
#include "platform/uefi/firmware_volume_block.h"

namespace {

constexpr UINT64 kPageSize = 4096;
// A file's state bits, once the erased value is taken out of them. The highest that is set tells.
constexpr UINT8 kStateBits = 0x3F;
constexpr UINT8 kDataValid = 0x04;
constexpr UINT8 kDeleted = 0x10;  // and above it, a header that is not valid

constexpr RAW_SECTION_IN_VOLUME kAskTheVolume{RAW_SECTION_IN_VOLUME::AskTheVolume, {}};
constexpr RAW_SECTION_IN_VOLUME kAbsent{RAW_SECTION_IN_VOLUME::Absent, {}};

struct MEMORY_MAP {
  PoolBuffer Records;
  UINTN RecordSize = 0;
};

// Empty when the firmware does not give it. Allocating room for the map may add a record or two to it.
MEMORY_MAP ReadMemoryMap() {
  UINTN size = 0;
  UINTN key = 0;
  UINTN recordSize = 0;
  UINT32 version = 0;
  UINT64 probe = 0;
  if (gBootServices->GetMemoryMap(&size, &probe, &key, &recordSize, &version) != EFI_BUFFER_TOO_SMALL) return {};
  size += 8 * sizeof(EFI_MEMORY_DESCRIPTOR);
  PoolBuffer records = PoolBuffer::AllocateUnfilled(size);
  if (!records || EFI_ERROR(gBootServices->GetMemoryMap(&size, records.data(), &key, &recordSize, &version)) ||
      recordSize < sizeof(EFI_MEMORY_DESCRIPTOR)) {
    return {};
  }
  records.Truncate(size);
  return {std::move(records), recordSize};
}

bool HoldsLoadedData(UINT32 type) { return type >= EfiLoaderCode && type <= EfiRuntimeServicesData; }

// Whether every byte from `start` up to `end` lies in ranges that the map gives to images, pool or pages.
bool LiesInLoadedMemory(const MEMORY_MAP& map, UINT64 start, UINT64 end) {
  for (UINT64 covered = start; covered < end;) {
    const UINT64 before = covered;
    for (UINTN offset = 0; offset + map.RecordSize <= map.Records.size(); offset += map.RecordSize) {
      const auto range = ReadAt<EFI_MEMORY_DESCRIPTOR>(map.Records.Span(), offset);
      const UINT64 rangeEnd = range.PhysicalStart + range.NumberOfPages * kPageSize;
      if (HoldsLoadedData(range.Type) && range.PhysicalStart <= covered && covered < rangeEnd) covered = rangeEnd;
    }
    if (covered == before) return false;
  }
  return true;
}

// The file's header sums to 0 with its state and file checksum taken as 0.
bool HeaderAddsUp(Bytes header) {
  const UINT8 sum = std::accumulate(header.begin(), header.end(), UINT8{0});
  return static_cast<UINT8>(sum - header[offsetof(EFI_FFS_FILE_HEADER, FileChecksum)] - header.back()) == 0;
}

RAW_SECTION_IN_VOLUME FindRawSection(Bytes sections) {
  for (ByteReader reader(sections);; reader.Align(4)) {
    if (reader.Remaining() < sizeof(EFI_COMMON_SECTION_HEADER)) return kAbsent;
    const auto header = reader.Read<EFI_COMMON_SECTION_HEADER>();
    const UINTN size = header.Size;
    if (size == EFI_SECTION_SIZE_EXTENDED || size < sizeof(header) || size - sizeof(header) > reader.Remaining()) {
      return kAskTheVolume;
    }
    const Bytes body = reader.Bytes(size - sizeof(header));
    if (header.Type == EFI_SECTION_RAW) return {RAW_SECTION_IN_VOLUME::InPlace, body};
    if (header.Type == EFI_SECTION_COMPRESSION || header.Type == EFI_SECTION_GUID_DEFINED) return kAskTheVolume;
  }
}

}  // namespace

UINTN FirstFileOffset(Bytes volume) {
  const auto header = ReadAt<EFI_FIRMWARE_VOLUME_HEADER>(volume, 0);
  if (header.ExtHeaderOffset == 0) return header.HeaderLength;
  constexpr UINTN kExtensionSizeOffset = sizeof(EFI_GUID);
  return header.ExtHeaderOffset + ReadAt<UINT32>(volume, header.ExtHeaderOffset + kExtensionSizeOffset);
}

Bytes MappedVolume(EFI_HANDLE volume) {
  auto* blocks = HandleProtocol<EFI_FIRMWARE_VOLUME_BLOCK_PROTOCOL>(volume);
  UINT32 attributes = 0;
  EFI_PHYSICAL_ADDRESS base = 0;
  if (blocks == nullptr || EFI_ERROR(blocks->GetAttributes(blocks, &attributes)) ||
      (attributes & EFI_FVB2_MEMORY_MAPPED) == 0 || EFI_ERROR(blocks->GetPhysicalAddress(blocks, &base)) || base == 0) {
    return {};
  }
  const auto* start = reinterpret_cast<const UINT8*>(base);
  const auto header = ReadAt<EFI_FIRMWARE_VOLUME_HEADER>({start, sizeof(EFI_FIRMWARE_VOLUME_HEADER)}, 0);
  UINT64 end = 0;
  if (header.Signature != EFI_FVH_SIGNATURE || header.FvLength < sizeof(header) ||
      __builtin_add_overflow(base, header.FvLength, &end)) {
    return {};
  }
  return {start, static_cast<UINTN>(header.FvLength)};
}

bool StayInMemory(Bytes bytes) {
  const MEMORY_MAP map = ReadMemoryMap();
  const auto start = reinterpret_cast<UINTN>(bytes.data());
  return !map.Records.empty() && LiesInLoadedMemory(map, start, start + bytes.size());
}

RAW_SECTION_IN_VOLUME FindRawSectionInVolume(Bytes volume, const EFI_GUID& file) {
  const auto header = ReadAt<EFI_FIRMWARE_VOLUME_HEADER>(volume, 0);
  if (header.FileSystemGuid != EFI_FIRMWARE_FILE_SYSTEM2_GUID || header.HeaderLength < sizeof(header)) {
    return kAskTheVolume;
  }
  const UINT8 erased = (header.Attributes & EFI_FVB2_ERASE_POLARITY) != 0 ? 0xFF : 0x00;
  ByteReader files(volume);
  files.Seek(FirstFileOffset(volume));
  for (;; files.Align(8)) {
    if (files.Overran()) return kAskTheVolume;
    if (files.Remaining() < sizeof(EFI_FFS_FILE_HEADER)) return kAbsent;
    const Bytes headerBytes = ByteReader(files).Bytes(sizeof(EFI_FFS_FILE_HEADER));
    // Free space, which nothing follows.
    if (std::ranges::all_of(headerBytes, [erased](UINT8 byte) { return byte == erased; })) return kAbsent;
    const auto fileHeader = files.Read<EFI_FFS_FILE_HEADER>();
    const UINTN size = fileHeader.Size;
    if ((fileHeader.Attributes & FFS_ATTRIB_LARGE_FILE) != 0 || size < sizeof(fileHeader) ||
        size - sizeof(fileHeader) > files.Remaining()) {
      return kAskTheVolume;
    }
    const Bytes body = files.Bytes(size - sizeof(fileHeader));
    const UINT8 state = std::bit_floor(static_cast<UINT8>((fileHeader.State ^ erased) & kStateBits));
    if (fileHeader.Name != file || fileHeader.Type == EFI_FV_FILETYPE_FFS_PAD || state >= kDeleted) continue;
    if (state != kDataValid || !HeaderAddsUp(headerBytes) || (fileHeader.Attributes & FFS_ATTRIB_CHECKSUM) != 0 ||
        fileHeader.Type == EFI_FV_FILETYPE_RAW) {
      return kAskTheVolume;
    }
    return FindRawSection(body);
  }
}
