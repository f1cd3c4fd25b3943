/*
 * Declares a USB pointing device that answers descriptor requests through the USB I/O protocol and
 * keeps one transfer callback together with its context.
 */
#pragma once

#include "board/mouse.h"
#include "host/service.h"
#include "platform/uefi/usb.h"

namespace host {

// A USB tablet like QEMU's.
class Tablet : public EFI_USB_IO_PROTOCOL {
 public:
  Tablet();

  void Send(board::TabletReport report);

 private:
  EFI_STATUS Listen(UINT8, BOOLEAN start, UINTN, UINTN, EFI_ASYNC_USB_TRANSFER_CALLBACK listener, void* context);
  EFI_STATUS DescribeDevice(EFI_USB_DEVICE_DESCRIPTOR* descriptor);
  EFI_STATUS DescribeInterface(EFI_USB_INTERFACE_DESCRIPTOR* descriptor);
  EFI_STATUS DescribeEndpoint(UINT8, EFI_USB_ENDPOINT_DESCRIPTOR* descriptor);

  // Null until a callback is handed over; mContext goes with it.
  EFI_ASYNC_USB_TRANSFER_CALLBACK mListener = nullptr;
  void* mContext = nullptr;
};

}  // namespace host
