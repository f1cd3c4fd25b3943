/*
 * Reads firmware volume images into files and sections and offers them through the firmware volume
 * protocols. Building a Volume parses its image and installs its device path and protocols on one
 * new handle. Volumes keeps the list: Process adds an image, and Dispatch later loads and starts
 * the drivers in it by device path. Section contents are views into the image and not copies, so
 * the image must outlive its volume.
 */
#include "host/volumes.h"

#include "base/byte_reader.h"
#include "base/byte_writer.h"
#include "base/protocols.h"

namespace host {
namespace {

using Protocol = EFI_FIRMWARE_VOLUME2_PROTOCOL;
using Blocks = EFI_FIRMWARE_VOLUME_BLOCK_PROTOCOL;

// Erased flash reads as ones, so a file header of this type marks the free space after the last
// file.
constexpr UINT8 kErased = 0xFF;

std::vector<Volume::Section> ReadSections(Bytes contents) {
  std::vector<Volume::Section> sections;
  // A section's size includes its header, and the next one starts at a multiple of 4: a size of 10
  // at offset 0 puts the next header at 12.
  for (ByteReader reader(contents); !reader.AtEnd(); reader.Align(4)) {
    const auto header = reader.Read<EFI_COMMON_SECTION_HEADER>();
    sections.push_back({static_cast<UINT8>(header.Type), reader.Bytes(header.Size - sizeof(header))});
  }
  return sections;
}

}  // namespace

Volume::Volume(Bytes image)
    : Protocol{.ReadSection = Member<&Volume::Read, Protocol>::Call,
               .GetNextFile = Member<&Volume::Next, Protocol>::Call,
               .KeySize = sizeof(UINTN)},
      Blocks{.GetAttributes = Member<&Volume::Attributes, Blocks>::Call,
             .GetPhysicalAddress = Member<&Volume::Address, Blocks>::Call,
             .GetBlockSize = Member<&Volume::BlockSize, Blocks>::Call},
      Image(image) {
  ByteReader reader(image);
  // Files start at multiples of 8: one that ends at 0x7D is followed by a header at 0x80.
  for (reader.Seek(ReadAt<EFI_FIRMWARE_VOLUME_HEADER>(image, 0).HeaderLength);; reader.Align(8)) {
    const auto header = reader.Read<EFI_FFS_FILE_HEADER>();
    // A full volume has no free space, so running past the end stops the walk too.
    if (reader.Overran() || header.Type == kErased) break;
    Files.push_back({header.Name, header.Type, ReadSections(reader.Bytes(header.Size - sizeof(header)))});
  }
  ByteWriter range;
  // The end address is inclusive: 0x200 bytes at 0x1000 give 0x1000 and 0x11FF. The image must not
  // be empty.
  range.Write(EfiBootServicesData).Write(image.data()).Write(&image.back());
  Path.Append({HARDWARE_DEVICE_PATH, HW_MEMMAP_DP, range.View()});
  // Handle is null here, so this install creates it and the next two add to it. The protocols are
  // this object itself, which must not move afterwards.
  Ignore(InstallProtocol(Handle, *Path.Get()));
  Ignore(InstallProtocol<Protocol>(Handle, *this));
  Ignore(InstallProtocol<Blocks>(Handle, *this));
}

EFI_STATUS Volume::Read(const EFI_GUID* name, UINT8 type, UINTN instance, void** buffer, UINTN* size,
                        UINT32* authentication) {
  for (const File& file : Files) {
    for (const Section& section : file.Sections) {
      // The count goes down only when name and type both match, as the tests before it cut the
      // expression short. Instance 1 passes over the first match and takes the second.
      if (file.Name != *name || section.Type != type || instance-- != 0) continue;
      if (*buffer == nullptr) {
        *size = section.Contents.size();
        // Memory allocated here is the caller's to free.
        RETURN_IF_ERROR(gBootServices->AllocatePool(EfiBootServicesData, *size, buffer));
      }
      const UINTN copied = CopyBytes({static_cast<UINT8*>(*buffer), *size}, section.Contents);
      *size = section.Contents.size();
      *authentication = 0;
      // By now *size is the section's full size, even if less was copied. The result is then a
      // warning, which EFI_ERROR does not catch.
      return copied == *size ? EFI_SUCCESS : EFI_WARN_BUFFER_TOO_SMALL;
    }
  }
  return EFI_NOT_FOUND;
}

// The key is the caller's index of the next file to look at, 0 at the start. *type is both filter
// and result, so a caller that wants all types must set it again before each call.
EFI_STATUS Volume::Next(void* key, UINT8* type, EFI_GUID* name, UINT32* attributes, UINTN* size) {
  for (UINTN& index = *static_cast<UINTN*>(key); index < Files.size();) {
    const File& file = Files[index++];
    if (*type != EFI_FV_FILETYPE_ALL && *type != file.Type) continue;
    *type = file.Type;
    *name = file.Name;
    *attributes = *size = 0;
    // Counts headers and the padding between sections, but none after the last: contents of 5 and
    // 8 bytes give 9, then 12 + 4 + 8 = 24.
    for (const Section& section : file.Sections) {
      *size = AlignUp(*size, 4) + sizeof(EFI_COMMON_SECTION_HEADER) + section.Contents.size();
    }
    return EFI_SUCCESS;
  }
  return EFI_NOT_FOUND;
}

EFI_STATUS Volume::Attributes(UINT32* attributes) {
  *attributes = ReadAt<EFI_FIRMWARE_VOLUME_HEADER>(Image, 0).Attributes;
  return EFI_SUCCESS;
}

EFI_STATUS Volume::Address(EFI_PHYSICAL_ADDRESS* address) {
  *address = reinterpret_cast<UINTN>(Image.data());
  return EFI_SUCCESS;
}

EFI_STATUS Volume::BlockSize(UINT64 block, UINTN* blockSize, UINTN* blockCount) {
  // The whole image counts as a single block, number 0.
  if (block != 0) return EFI_INVALID_PARAMETER;
  *blockSize = Image.size();
  *blockCount = 1;
  return EFI_SUCCESS;
}

Volumes::Volumes(EFI_BOOT_SERVICES& services)
    : mServices{.Dispatch = Service<&Volumes::Dispatch>::Call,
                .ProcessFirmwareVolume = Service<&Volumes::Process>::Call} {
  // The table holds a pointer to mServices, so this object must last as long as the table is used.
  Ignore(gBootServices->InstallConfigurationTable(&EFI_DXE_SERVICES::kGuid, &mServices));
  services.GetMemoryMap = Service<&Volumes::GetMemoryMap>::Call;
}

Volume::File& Volumes::FindFile(const EFI_GUID& name) {
  Volume::File* found = nullptr;
  for (Volume& volume : mVolumes) {
    // The search does not stop at a match: of several files with this name, the last one in the
    // volume added last wins.
    for (Volume::File& file : volume.Files) found = file.Name == name ? &file : found;
  }
  Require(found != nullptr, "a test looks only for firmware files that exist");
  return *found;
}

EFI_STATUS Volumes::Process(const void* image, UINTN size, EFI_HANDLE* handle) {
  *handle = Add({static_cast<const UINT8*>(image), size}).Handle;
  return EFI_SUCCESS;
}

// Success means that at least one new driver was tried, even if it failed to load or start;
// DriverStatus tells how the last one fared. A driver may add a volume while it runs: the list
// keeps its iterators valid, and this loop reaches the new volume as well.
EFI_STATUS Volumes::Dispatch() {
  EFI_STATUS result = EFI_NOT_FOUND;
  for (Volume& volume : mVolumes) {
    for (Volume::File& file : volume.Files) {
      // Marked before it is loaded, so neither a failed driver nor a nested call to Dispatch
      // starts it again.
      if (file.Type != EFI_FV_FILETYPE_DRIVER || std::exchange(file.Dispatched, true)) continue;
      const DevicePath path = DevicePath(volume.Path).AppendFirmwareFile(file.Name);
      EFI_HANDLE image = nullptr;
      // There is no source buffer, so the image is found through the path.
      mDriverStatus = gBootServices->LoadImage(false, nullptr, path.Get(), nullptr, 0, &image);
      if (!EFI_ERROR(mDriverStatus)) mDriverStatus = gBootServices->StartImage(image, nullptr, nullptr);
      result = EFI_SUCCESS;
    }
  }
  return result;
}

EFI_STATUS Volumes::GetMemoryMap(UINTN* size, void* map, UINTN* key, UINTN* recordSize, UINT32* version) {
  constexpr UINT64 kPage = 4096;
  ByteWriter records;
  for (const Volume& volume : mVolumes) {
    const auto start = reinterpret_cast<UINTN>(volume.Image.data());
    // Rounded out to whole pages: 0x1000 bytes at 0x1800 run from 0x1000 to 0x3000, which is 2
    // pages.
    const UINT64 first = start / kPage * kPage;
    const UINT64 pages = (AlignUp(start + volume.Image.size(), kPage) - first) / kPage;
    records.Write(EFI_MEMORY_DESCRIPTOR{.Type = volume.Memory, .PhysicalStart = first, .NumberOfPages = pages});
  }
  // The needed size is stored even when the buffer is too small, so the caller can allocate and
  // ask again.
  const UINTN available = std::exchange(*size, records.Size());
  *key = 0;
  *recordSize = sizeof(EFI_MEMORY_DESCRIPTOR);
  *version = 1;
  if (available < records.Size()) return EFI_BUFFER_TOO_SMALL;
  CopyBytes({static_cast<UINT8*>(map), records.Size()}, records.View());
  return EFI_SUCCESS;
}

}  // namespace host
