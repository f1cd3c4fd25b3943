#pragma once

#include "platform/uefi/types.h"

enum EFI_PCI_WIDTH : UINT32 { EfiPciWidthUint8, EfiPciWidthUint16, EfiPciWidthUint32 };

struct EFI_PCI_IO_PROTOCOL {
  static constexpr EFI_GUID kGuid = Guid("4CF5B200-68B8-4CA5-9EEC-B23E3F50029A");

  void* MemoryAndPorts[6];
  EFI_STATUS(EFIAPI* ConfigRead)(EFI_PCI_IO_PROTOCOL*, EFI_PCI_WIDTH, UINT32 offset, UINTN count, void* buffer);
};
static_assert(offsetof(EFI_PCI_IO_PROTOCOL, ConfigRead) == 48);
