#pragma once

#include "base/pool.h"
#include "platform/uefi/firmware_volume.h"

// One section of a file in the firmware volume on a handle.
EFI_STATUS ReadFirmwareSection(EFI_HANDLE volume, const EFI_GUID& file, UINT8 type, UINTN instance, PoolBuffer& data);

// The file's first raw section, from the first volume that has it.
EFI_STATUS ReadFirmwareFileRawSection(const EFI_GUID& file, PoolBuffer& data);
