/*
 * Presents a USB tablet to the setup driver as a mouse. USB reports arrive in Receive, which
 * queues them; Update moves one at a time into gCurrent, and GetPosition and GetEvent answer from
 * that. The queue is shared between the USB callback and the driver's calls, so the functions that
 * take from it or clear it raise the task priority first. InstallMouse starts the reports and then
 * installs the protocol.
 */
#include "board/mouse.h"

#include <vector>

#include "base/byte_reader.h"
#include "base/event.h"
#include "base/protocols.h"
#include "board/trace.h"
#include "platform/uefi/mouse.h"
#include "platform/uefi/usb.h"

namespace board {
namespace {

constexpr UINTN kMostWaitingReports = 32;
constexpr UINTN kPollMilliseconds = 8;

// A slow pass of the driver's loop must not miss a click, so each change of the buttons or the wheel waits its turn.
std::vector<TabletReport> gWaiting;
// The newest report to arrive, against which the next is compared; gCurrent is the one the driver
// sees and may lag behind it.
TabletReport gReceived{0, kTabletRange / 2, kTabletRange / 2};
TabletReport gCurrent = gReceived;
// Describes the last entry of gWaiting, and means something only while there is one.
bool gLastWaitingIsMove;
IdleTrace gPointerIdle{u"pointer idle"};
UINT32 gWidth;
UINT32 gHeight;

EFI_STATUS EFIAPI Receive(void* data, UINTN size, void*, UINT32 status) {
  if (status != 0 || size < sizeof(TabletReport)) return EFI_SUCCESS;
  const auto report = ReadAt<TabletReport>({static_cast<const UINT8*>(data), size}, 0);
  const bool isMove = report.Buttons == gReceived.Buttons && report.Wheel == 0;
  // Successive moves merge into the newest, so move, move, press, move leaves three entries. At 32
  // the newest waiting report gives way and the older ones keep their turn.
  if (!gWaiting.empty() && ((isMove && gLastWaitingIsMove) || gWaiting.size() == kMostWaitingReports))
    gWaiting.pop_back();
  gWaiting.push_back(report);
  gReceived = report;
  gLastWaitingIsMove = isMove;
  return EFI_SUCCESS;
}

// Takes at most one report per pass. With none waiting gCurrent stays as it is, so a held button
// goes on being reported.
EFI_STATUS EFIAPI Update(MOUSE_DRIVER_PROTOCOL*) {
  const RaisedTpl holdReports(TPL_NOTIFY);
  gPointerIdle.Polled(!gWaiting.empty());
  if (gCurrent.Wheel != 0) {
    gCurrent.Wheel = 0;  // Two notches would otherwise look like one.
  } else if (!gWaiting.empty()) {
    gCurrent = gWaiting.front();
    gWaiting.erase(gWaiting.begin());
  }
  return EFI_SUCCESS;
}

EFI_STATUS EFIAPI ForgetClicks(MOUSE_DRIVER_PROTOCOL*) {
  const RaisedTpl holdReports(TPL_NOTIFY);
  gWaiting.clear();
  // Leaves the pointer where the tablet last was, with no button down and no wheel turn.
  gCurrent = {0, gReceived.X, gReceived.Y};
  return EFI_SUCCESS;
}

EFI_STATUS EFIAPI SetArea(MOUSE_DRIVER_PROTOCOL* mouse, UINT32, UINT32, UINT32 width, UINT32 height) {
  gWidth = width;
  gHeight = height;
  return ForgetClicks(mouse);
}

// Scales the tablet's range to the area: 0x4000 across a width of 1024 gives 512. Until SetArea
// has run the size is 0, and so is the position. The wheel is reported as an event, so z stays 0.
EFI_STATUS EFIAPI GetPosition(MOUSE_DRIVER_PROTOCOL*, INT32* x, INT32* y, INT32* z) {
  *x = static_cast<INT32>(gCurrent.X * gWidth / kTabletRange);
  *y = static_cast<INT32>(gCurrent.Y * gHeight / kTabletRange);
  *z = 0;
  return EFI_SUCCESS;
}

// One event stands for the whole state, so the order decides: the wheel first, then left, right
// and middle. Left and right together give left.
MOUSE_EVENT CurrentEvent() {
  if (gCurrent.Wheel != 0) return gCurrent.Wheel > 0 ? MOUSE_EVENT_WHEEL_UP : MOUSE_EVENT_WHEEL_DOWN;
  if (gCurrent.Buttons & kLeftButton) return MOUSE_EVENT_LEFT;
  if (gCurrent.Buttons & kRightButton) return MOUSE_EVENT_RIGHT;
  return gCurrent.Buttons & kMiddleButton ? MOUSE_EVENT_DOUBLE_CLICK : MOUSE_EVENT_NONE;
}

EFI_STATUS EFIAPI GetEvent(MOUSE_DRIVER_PROTOCOL*, MOUSE_EVENT* event) {
  *event = CurrentEvent();
  return EFI_SUCCESS;
}

// A tablet has no speed, and this driver draws no cursor.
EFI_STATUS EFIAPI SetSpeed(MOUSE_DRIVER_PROTOCOL*, UINT32) { return EFI_SUCCESS; }
EFI_STATUS EFIAPI SetCursorMode(MOUSE_DRIVER_PROTOCOL*, MOUSE_CURSOR_MODE) { return EFI_SUCCESS; }
BOOLEAN EFIAPI IsBusy(void*) { return false; }
void EFIAPI EndPass(void*) {}

// Start, Suspend and Stop only drop what is waiting; the USB transfer goes on and Receive keeps
// queuing.
MOUSE_DRIVER_PROTOCOL gMouse{.Update = Update,
                             .SetArea = SetArea,
                             .Start = ForgetClicks,
                             .Suspend = ForgetClicks,
                             .GetPosition = GetPosition,
                             .SetSpeed = SetSpeed,
                             .GetEvent = GetEvent,
                             .Stop = ForgetClicks,
                             .SetCursorMode = SetCursorMode,
                             .IsBusy = IsBusy,
                             .EndPass = EndPass};

// Keyboards and plain mice have the boot subclass.
EFI_STATUS ListenToTablet(EFI_USB_IO_PROTOCOL* usb) {
  EFI_USB_INTERFACE_DESCRIPTOR interface {};
  EFI_USB_ENDPOINT_DESCRIPTOR endpoint{};
  RETURN_IF_ERROR(usb->UsbGetInterfaceDescriptor(usb, &interface));
  if (interface.InterfaceClass != kUsbHumanInterfaceClass || interface.InterfaceSubClass != 0) return EFI_UNSUPPORTED;
  RETURN_IF_ERROR(usb->UsbGetEndpointDescriptor(usb, 0, &endpoint));
  // The transfer repeats by itself every 8 ms. Receive drops reports shorter than the 6 bytes of a
  // TabletReport.
  return usb->UsbAsyncInterruptTransfer(usb, endpoint.EndpointAddress, true, kPollMilliseconds, endpoint.MaxPacketSize,
                                        Receive, nullptr);
}

}  // namespace

EFI_STATUS InstallMouse() {
  // Done before listening starts: with room for 32 reports the queue does not have to allocate
  // memory inside the USB callback.
  gWaiting.reserve(kMostWaitingReports);
  for (EFI_HANDLE device : LocateHandles<EFI_USB_IO_PROTOCOL>()) {
    // Devices that do not fit or fail are passed over, and the first tablet that accepts the
    // transfer ends the search.
    if (!EFI_ERROR(ListenToTablet(HandleProtocol<EFI_USB_IO_PROTOCOL>(device)))) break;
  }
  return InstallProtocol(gMouse);
}

}  // namespace board
