#pragma once

#include "platform/uefi/hob.h"

struct EFI_CAPSULE_HEADER {
  EFI_GUID CapsuleGuid;
  UINT32 HeaderSize;
  UINT32 Flags;
  UINT32 CapsuleImageSize;  // with the header
};
static_assert(sizeof(EFI_CAPSULE_HEADER) == 28);

// How a firmware image is wrapped.
struct [[gnu::packed]] FIRMWARE_CAPSULE_HEADER {
  static constexpr EFI_GUID kGuid = Guid("4A3CA68B-7723-48FB-803D-578CC1FEC44D");

  EFI_CAPSULE_HEADER Capsule;
  UINT16 ImageOffset;  // from the start of this header
};
static_assert(sizeof(FIRMWARE_CAPSULE_HEADER) == 30);

inline constexpr UINT16 EFI_HOB_TYPE_UEFI_CAPSULE = 0x000B;
inline constexpr UINT16 EFI_HOB_TYPE_END_OF_HOB_LIST = 0xFFFF;

// A capsule that the operating system left in memory before a reset.
struct EFI_HOB_UEFI_CAPSULE {
  EFI_HOB_GENERIC_HEADER Header;
  EFI_PHYSICAL_ADDRESS BaseAddress;
  UINT64 Length;
};
static_assert(sizeof(EFI_HOB_UEFI_CAPSULE) == 24);
