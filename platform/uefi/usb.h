/*
 * Lays out the UEFI USB I/O protocol and the descriptors that its calls fill in. The firmware
 * supplies the table of function pointers, so an entry's position decides which function a call
 * reaches, and entries without a typed signature are plain pointers that hold their places.
 */
#pragma once

#include "platform/uefi/types.h"

struct [[gnu::packed]] EFI_USB_DEVICE_DESCRIPTOR {
  UINT8 Length;
  UINT8 DescriptorType;
  UINT16 BcdUsb;
  UINT8 DeviceClass;
  UINT8 DeviceSubClass;
  UINT8 DeviceProtocol;
  UINT8 MaxPacketSize0;
  UINT16 IdVendor;
  UINT16 IdProduct;
  UINT16 BcdDevice;
  UINT8 StrManufacturer;
  UINT8 StrProduct;
  UINT8 StrSerialNumber;
  UINT8 NumConfigurations;
};
static_assert(sizeof(EFI_USB_DEVICE_DESCRIPTOR) == 18);

// Single bytes only, so the nine of them lie without padding and need no packed attribute.
struct EFI_USB_INTERFACE_DESCRIPTOR {
  UINT8 Length;
  UINT8 DescriptorType;
  UINT8 InterfaceNumber;
  UINT8 AlternateSetting;
  UINT8 NumEndpoints;
  UINT8 InterfaceClass;
  UINT8 InterfaceSubClass;
  UINT8 InterfaceProtocol;
  UINT8 Interface;
};

// The fields add up to 7 bytes. Unpacked, the UINT16 would raise the alignment to 2 and the size
// to 8.
struct [[gnu::packed]] EFI_USB_ENDPOINT_DESCRIPTOR {
  UINT8 Length;
  UINT8 DescriptorType;
  UINT8 EndpointAddress;
  UINT8 Attributes;
  UINT16 MaxPacketSize;
  UINT8 Interval;
};

using EFI_ASYNC_USB_TRANSFER_CALLBACK = EFI_STATUS(EFIAPI*)(void* data, UINTN size, void* context, UINT32 status);

struct EFI_USB_IO_PROTOCOL {
  static constexpr EFI_GUID kGuid = Guid("2B2F68D6-0CD2-44CF-8E8B-BBA20B1B5B75");
  using This = EFI_USB_IO_PROTOCOL*;

  void* UsbControlTransfer;
  void* UsbBulkTransfer;
  EFI_STATUS(EFIAPI* UsbAsyncInterruptTransfer)
  (This, UINT8 endpoint, BOOLEAN start, UINTN milliseconds, UINTN size, EFI_ASYNC_USB_TRANSFER_CALLBACK, void* context);
  void* OtherTransfers[3];
  EFI_STATUS(EFIAPI* UsbGetDeviceDescriptor)(This, EFI_USB_DEVICE_DESCRIPTOR*);
  void* UsbGetConfigDescriptor;
  EFI_STATUS(EFIAPI* UsbGetInterfaceDescriptor)(This, EFI_USB_INTERFACE_DESCRIPTOR*);
  EFI_STATUS(EFIAPI* UsbGetEndpointDescriptor)(This, UINT8 index, EFI_USB_ENDPOINT_DESCRIPTOR*);
  // The text is a pool buffer that the caller frees; the language table stays the device's.
  EFI_STATUS(EFIAPI* UsbGetStringDescriptor)(This, UINT16 language, UINT8 id, CHAR16** text);
  EFI_STATUS(EFIAPI* UsbGetSupportedLanguages)(This, UINT16** languages, UINT16* size);
};
// Eleven pointers of 8 bytes come before this entry, 11 * 8 = 88, so a slot added or left out
// above stops the build.
static_assert(offsetof(EFI_USB_IO_PROTOCOL, UsbGetSupportedLanguages) == 88);
