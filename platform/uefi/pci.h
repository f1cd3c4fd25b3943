#pragma once

#include "platform/uefi/types.h"

enum EFI_PCI_WIDTH : UINT32 { EfiPciWidthUint8, EfiPciWidthUint16, EfiPciWidthUint32 };

struct EFI_PCI_IO_PROTOCOL {
  static constexpr EFI_GUID kGuid = Guid("4CF5B200-68B8-4CA5-9EEC-B23E3F50029A");

  void* MemoryAndPorts[6];
  EFI_STATUS(EFIAPI* ConfigRead)(EFI_PCI_IO_PROTOCOL*, EFI_PCI_WIDTH, UINT32 offset, UINTN count, void* buffer);
  void* WritesAndDma[7];
  EFI_STATUS(EFIAPI* GetLocation)(EFI_PCI_IO_PROTOCOL*, UINTN* segment, UINTN* bus, UINTN* device, UINTN* function);
};
static_assert(offsetof(EFI_PCI_IO_PROTOCOL, ConfigRead) == 48 && offsetof(EFI_PCI_IO_PROTOCOL, GetLocation) == 112);

struct EFI_PCI_ROOT_BRIDGE_IO_PROTOCOL {
  static constexpr EFI_GUID kGuid = Guid("2F707EBB-4A1A-11D4-9A38-0090273FC14D");

  void* ParentMemoryAndPorts[7];
  // The address has a byte each for bus, device, function and register, from the top down.
  EFI_STATUS(EFIAPI* ConfigRead)(EFI_PCI_ROOT_BRIDGE_IO_PROTOCOL*, EFI_PCI_WIDTH, UINT64 address, UINTN count, void*);
};
static_assert(offsetof(EFI_PCI_ROOT_BRIDGE_IO_PROTOCOL, ConfigRead) == 56);
