#include "base/firmware_files.h"

#include "base/protocols.h"
#include "base/volume_in_memory.h"

// Into a block of our own, of the size that a read of one word tells: the firmware hands out a large pool block, and
// takes it back, far slower than whole pages.
EFI_STATUS ReadFirmwareSection(EFI_HANDLE volume, const EFI_GUID& file, UINT8 type, UINTN instance, PoolBuffer& data) {
  auto* files = HandleProtocol<EFI_FIRMWARE_VOLUME2_PROTOCOL>(volume);
  if (files == nullptr) return EFI_UNSUPPORTED;
  const auto read = [&](void* buffer, UINTN& size) {
    UINT32 authentication = 0;
    return files->ReadSection(files, &file, type, instance, &buffer, &size, &authentication);
  };
  UINT64 word = 0;
  UINTN size = sizeof(word);
  const EFI_STATUS status = read(&word, size);
  if (status == EFI_SUCCESS) {
    data = PoolBuffer::CopyOf(BytesOf(word).first(size));
    return data ? EFI_SUCCESS : EFI_OUT_OF_RESOURCES;
  }
  if (status != EFI_WARN_BUFFER_TOO_SMALL) return EFI_ERROR(status) ? status : EFI_UNSUPPORTED;
  PoolBuffer section = PoolBuffer::AllocateUnfilled(size);
  if (!section) return EFI_OUT_OF_RESOURCES;
  if (read(section.data(), size) != EFI_SUCCESS) return EFI_VOLUME_CORRUPTED;
  data = std::move(section);
  return EFI_SUCCESS;
}

EFI_STATUS ReadFirmwareFileRawSection(const EFI_GUID& file, PoolBuffer& data) {
  for (EFI_HANDLE volume : LocateHandles<EFI_FIRMWARE_VOLUME2_PROTOCOL>()) {
    if (!EFI_ERROR(ReadFirmwareSection(volume, file, EFI_SECTION_RAW, 0, data))) return EFI_SUCCESS;
  }
  return EFI_NOT_FOUND;
}

EFI_STATUS FindFirmwareFileRawSection(const EFI_GUID& file, FIRMWARE_SECTION& data) {
  for (EFI_HANDLE volume : LocateHandles<EFI_FIRMWARE_VOLUME2_PROTOCOL>()) {
    const Bytes mapped = MappedVolume(volume);
    const RAW_SECTION_IN_VOLUME found = mapped.empty() ? RAW_SECTION_IN_VOLUME{RAW_SECTION_IN_VOLUME::AskTheVolume, {}}
                                                       : FindRawSectionInVolume(mapped, file);
    if (found.Outcome == RAW_SECTION_IN_VOLUME::InPlace && StayInMemory(found.Contents)) {
      data = {found.Contents, {}};
      return EFI_SUCCESS;
    }
    if (found.Outcome != RAW_SECTION_IN_VOLUME::Absent &&
        !EFI_ERROR(ReadFirmwareSection(volume, file, EFI_SECTION_RAW, 0, data.Copy))) {
      data.Contents = data.Copy.Span();
      return EFI_SUCCESS;
    }
  }
  return EFI_NOT_FOUND;
}
