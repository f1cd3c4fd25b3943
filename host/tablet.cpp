#include "host/tablet.h"

#include "base/protocols.h"

namespace host {

using Protocol = EFI_USB_IO_PROTOCOL;

Tablet::Tablet()
    : Protocol{.UsbAsyncInterruptTransfer = Member<&Tablet::Listen, Protocol>::Call,
               .UsbGetDeviceDescriptor = Member<&Tablet::DescribeDevice, Protocol>::Call,
               .UsbGetInterfaceDescriptor = Member<&Tablet::DescribeInterface, Protocol>::Call,
               .UsbGetEndpointDescriptor = Member<&Tablet::DescribeEndpoint, Protocol>::Call} {
  Ignore(InstallProtocol<Protocol>(*this));
}

void Tablet::Send(board::TabletReport report) {
  if (mListener != nullptr) Ignore(mListener(&report, sizeof(report), mContext, 0));
}

EFI_STATUS Tablet::Listen(UINT8, BOOLEAN start, UINTN, UINTN, EFI_ASYNC_USB_TRANSFER_CALLBACK listener, void* context) {
  mListener = start ? listener : nullptr;
  mContext = context;
  return EFI_SUCCESS;
}

EFI_STATUS Tablet::DescribeDevice(EFI_USB_DEVICE_DESCRIPTOR* descriptor) {
  *descriptor = {.IdVendor = 0x0627, .IdProduct = 1};
  return EFI_SUCCESS;
}

EFI_STATUS Tablet::DescribeInterface(EFI_USB_INTERFACE_DESCRIPTOR* descriptor) {
  *descriptor = {.NumEndpoints = 1, .InterfaceClass = board::kUsbHumanInterfaceClass};
  return EFI_SUCCESS;
}

EFI_STATUS Tablet::DescribeEndpoint(UINT8, EFI_USB_ENDPOINT_DESCRIPTOR* descriptor) {
  *descriptor = {.EndpointAddress = 0x81, .MaxPacketSize = 8, .Interval = 4};
  return EFI_SUCCESS;
}

}  // namespace host
