#pragma once

#include "platform/uefi/types.h"

inline constexpr UINT32 EFI_FVB2_MEMORY_MAPPED = 0x00000400;

struct EFI_FIRMWARE_VOLUME_BLOCK_PROTOCOL {
  static constexpr EFI_GUID kGuid = Guid("8F644FA9-E850-4DB1-9CE2-0B44698E8DA4");
  using This = EFI_FIRMWARE_VOLUME_BLOCK_PROTOCOL*;

  EFI_STATUS(EFIAPI* GetAttributes)(This, UINT32* attributes);
  void* SetAttributes;
  EFI_STATUS(EFIAPI* GetPhysicalAddress)(This, EFI_PHYSICAL_ADDRESS* address);
  // Tells of the run of equal blocks that starts at `block`.
  EFI_STATUS(EFIAPI* GetBlockSize)(This, UINT64 block, UINTN* blockSize, UINTN* blockCount);
};
static_assert(offsetof(EFI_FIRMWARE_VOLUME_BLOCK_PROTOCOL, GetBlockSize) == 24);
