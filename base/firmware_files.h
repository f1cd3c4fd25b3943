#pragma once

#include "base/pool.h"
#include "platform/uefi/firmware_volume.h"

// One section of a file in the firmware volume on a handle.
EFI_STATUS ReadFirmwareSection(EFI_HANDLE volume, const EFI_GUID& file, UINT8 type, UINTN instance, PoolBuffer& data);

// The file's first raw section, from the first volume that has it.
EFI_STATUS ReadFirmwareFileRawSection(const EFI_GUID& file, PoolBuffer& data);

// A section's bytes, where the volume keeps them or in a copy.
struct FIRMWARE_SECTION {
  Bytes Contents;
  PoolBuffer Copy;  // holds Contents, unless they lie in the volume
};

// The same, read where the volume lies in memory and holds the section as it is, which saves copying a large one.
// The bytes last as long as the volume does.
EFI_STATUS FindFirmwareFileRawSection(const EFI_GUID& file, FIRMWARE_SECTION& data);
