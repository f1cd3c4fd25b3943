#pragma once

#include "platform/uefi/types.h"

// The firmware's store of interface images. The bytes it returns stay its own.
struct IMAGE_RESOURCE_PROTOCOL {
  static constexpr EFI_GUID kGuid = Guid("DE97C321-8C29-4AA7-8543-18F4C3949A18");

  void* Reserved[16];
  EFI_STATUS(EFIAPI* OpenPackage)(const EFI_GUID* package);
  EFI_STATUS(EFIAPI* GetImage)(const EFI_GUID* package, UINT16 id, const void** data, UINTN* size);
  EFI_STATUS(EFIAPI* ClosePackage)(const EFI_GUID* package);
  EFI_STATUS(EFIAPI* GetFrame)
  (const EFI_GUID* package, UINT16 id, UINT16 frameCount, UINT16 frame, const void** data, UINTN* size);
};
static_assert(offsetof(IMAGE_RESOURCE_PROTOCOL, GetImage) == 136);
static_assert(offsetof(IMAGE_RESOURCE_PROTOCOL, GetFrame) == 152);
