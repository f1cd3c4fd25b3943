#include "base/firmware_files.h"

#include "base/protocols.h"

EFI_STATUS ReadFirmwareSection(EFI_HANDLE volume, const EFI_GUID& file, UINT8 type, UINTN instance, PoolBuffer& data) {
  auto* files = HandleProtocol<EFI_FIRMWARE_VOLUME2_PROTOCOL>(volume);
  if (files == nullptr) return EFI_UNSUPPORTED;
  void* buffer = nullptr;
  UINTN size = 0;
  UINT32 authentication = 0;
  RETURN_IF_ERROR(files->ReadSection(files, &file, type, instance, &buffer, &size, &authentication));
  data = PoolBuffer(static_cast<UINT8*>(buffer), size);
  return EFI_SUCCESS;
}

EFI_STATUS ReadFirmwareFileRawSection(const EFI_GUID& file, PoolBuffer& data) {
  for (EFI_HANDLE volume : LocateHandles<EFI_FIRMWARE_VOLUME2_PROTOCOL>()) {
    if (!EFI_ERROR(ReadFirmwareSection(volume, file, EFI_SECTION_RAW, 0, data))) return EFI_SUCCESS;
  }
  return EFI_NOT_FOUND;
}
