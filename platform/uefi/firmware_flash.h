#pragma once

#include "platform/uefi/types.h"

// The file, in every firmware image, of the driver that writes that image.
inline constexpr EFI_GUID kFlashDriverFile = Guid("97AF1D95-203C-42DE-8D6B-D13EB7E5A55A");

// The platform's own instance describes the running firmware; that of an image's driver describes the image.
struct [[gnu::packed]] FIRMWARE_FLASH_INFO {
  UINT8 Unused0[25];
  const CHAR8* MajorVersion;
  const CHAR8* MinorVersion;
  UINT8 Unused41[8];
  const CHAR8* Date;
  UINT8 Unused57[4];
  UINT32* Options;
  const UINT32* Remaining;  // counts down while an update runs
  const CHAR8* Model;
  const CHAR8* Error;  // of the last update that failed
};
static_assert(offsetof(FIRMWARE_FLASH_INFO, MajorVersion) == 25 && offsetof(FIRMWARE_FLASH_INFO, Date) == 49);
static_assert(offsetof(FIRMWARE_FLASH_INFO, Options) == 61 && offsetof(FIRMWARE_FLASH_INFO, Error) == 85);

struct FirmwareFlashProtocol {
  static constexpr EFI_GUID kGuid = Guid("87D4C966-0B3D-486B-8D53-E5D1C9D82E40");
  using Progress = void(EFIAPI*)();
  // 0 is success. It is told no length, and believes the sizes in the image's headers.
  using Operation = UINT32(EFIAPI*)(const void* image, Progress, UINTN mode);

  UINT64 Unused;
  FIRMWARE_FLASH_INFO* Info;
  Operation Update;
  Operation Check;
};
static_assert(offsetof(FirmwareFlashProtocol, Check) == 24);
