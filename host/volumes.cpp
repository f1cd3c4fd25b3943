#include "host/volumes.h"

#include "base/byte_reader.h"
#include "base/byte_writer.h"
#include "base/protocols.h"

namespace host {
namespace {

using Protocol = EFI_FIRMWARE_VOLUME2_PROTOCOL;

constexpr UINT8 kErased = 0xFF;

std::vector<Volume::Section> ReadSections(Bytes contents) {
  std::vector<Volume::Section> sections;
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
               .KeySize = sizeof(UINTN)} {
  ByteReader reader(image);
  for (reader.Seek(ReadAt<EFI_FIRMWARE_VOLUME_HEADER>(image, 0).HeaderLength);; reader.Align(8)) {
    const auto header = reader.Read<EFI_FFS_FILE_HEADER>();
    if (reader.Overran() || header.Type == kErased) break;
    Files.push_back({header.Name, header.Type, ReadSections(reader.Bytes(header.Size - sizeof(header)))});
  }
  ByteWriter range;
  range.Write(EfiBootServicesData).Write(image.data()).Write(&image.back());
  Path.Append({HARDWARE_DEVICE_PATH, HW_MEMMAP_DP, range.View()});
  Ignore(InstallProtocol(Handle, *Path.Get()));
  Ignore(InstallProtocol<Protocol>(Handle, *this));
}

EFI_STATUS Volume::Read(const EFI_GUID* name, UINT8 type, UINTN instance, void** buffer, UINTN* size,
                        UINT32* authentication) {
  for (const File& file : Files) {
    for (const Section& section : file.Sections) {
      if (file.Name != *name || section.Type != type || instance-- != 0) continue;
      if (*buffer == nullptr) {
        *size = section.Contents.size();
        RETURN_IF_ERROR(gBootServices->AllocatePool(EfiBootServicesData, *size, buffer));
      }
      const UINTN copied = CopyBytes({static_cast<UINT8*>(*buffer), *size}, section.Contents);
      *size = section.Contents.size();
      *authentication = 0;
      return copied == *size ? EFI_SUCCESS : EFI_WARN_BUFFER_TOO_SMALL;
    }
  }
  return EFI_NOT_FOUND;
}

EFI_STATUS Volume::Next(void* key, UINT8* type, EFI_GUID* name, UINT32* attributes, UINTN* size) {
  for (UINTN& index = *static_cast<UINTN*>(key); index < Files.size();) {
    const File& file = Files[index++];
    if (*type != EFI_FV_FILETYPE_ALL && *type != file.Type) continue;
    *type = file.Type;
    *name = file.Name;
    *attributes = *size = 0;
    for (const Section& section : file.Sections) {
      *size = AlignUp(*size, 4) + sizeof(EFI_COMMON_SECTION_HEADER) + section.Contents.size();
    }
    return EFI_SUCCESS;
  }
  return EFI_NOT_FOUND;
}

Volumes::Volumes()
    : mServices{.Dispatch = Service<&Volumes::Dispatch>::Call,
                .ProcessFirmwareVolume = Service<&Volumes::Process>::Call} {
  Ignore(gBootServices->InstallConfigurationTable(&EFI_DXE_SERVICES::kGuid, &mServices));
}

Volume::File& Volumes::FindFile(const EFI_GUID& name) {
  Volume::File* found = nullptr;
  for (Volume& volume : mVolumes) {
    for (Volume::File& file : volume.Files) found = file.Name == name ? &file : found;
  }
  Require(found != nullptr, "a test looks only for firmware files that exist");
  return *found;
}

EFI_STATUS Volumes::Process(const void* image, UINTN size, EFI_HANDLE* handle) {
  *handle = Add({static_cast<const UINT8*>(image), size}).Handle;
  return EFI_SUCCESS;
}

EFI_STATUS Volumes::Dispatch() {
  EFI_STATUS result = EFI_NOT_FOUND;
  for (Volume& volume : mVolumes) {
    for (Volume::File& file : volume.Files) {
      if (file.Type != EFI_FV_FILETYPE_DRIVER || std::exchange(file.Dispatched, true)) continue;
      const DevicePath path = DevicePath(volume.Path).AppendFirmwareFile(file.Name);
      EFI_HANDLE image = nullptr;
      mDriverStatus = gBootServices->LoadImage(false, nullptr, path.Get(), nullptr, 0, &image);
      if (!EFI_ERROR(mDriverStatus)) mDriverStatus = gBootServices->StartImage(image, nullptr, nullptr);
      result = EFI_SUCCESS;
    }
  }
  return result;
}

}  // namespace host
