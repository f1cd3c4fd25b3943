#include "gui/pages/pointer_adapter.h"

#include "gui/toolkit/overlay.h"
#include "gui/toolkit/screen_root.h"

CPointerAdapter* gPointerAdapter;

// A mouse that fails is a mouse that does not move, so the driver's results are not looked at.

CPointerAdapter::CPointerAdapter(MOUSE_DRIVER_PROTOCOL& mouse, UINT32 width, UINT32 height) : mMouse(mouse) {
  Ignore(mouse.SetArea(&mouse, 0, 0, width, height));
  Ignore(mouse.SetSpeed(&mouse, kMouseSpeed));
  Ignore(mouse.SetCursorMode(&mouse, MOUSE_CURSOR_DRAWN_BY_CALLER));
  mLast = Read();
  GetDesktopManager().PointerDevice = gPointerAdapter = this;
}

CPointerAdapter::~CPointerAdapter() {
  GetDesktopManager().PointerDevice = gPointerAdapter = nullptr;
  Ignore(mMouse.Stop(&mMouse));
}

CPointerAdapter::Report CPointerAdapter::Read() {
  Report report;
  INT32 z = 0;
  Ignore(mMouse.Update(&mMouse));
  Ignore(mMouse.GetPosition(&mMouse, &report.X, &report.Y, &z));
  // Over the overlay panel, the buttons are that driver's to read.
  if (!OverlayHitTest(report.X, report.Y)) Ignore(mMouse.GetEvent(&mMouse, &report.Event));
  return report;
}

EFI_STATUS CPointerAdapter::Poll(POINTER_DEVICE_STATE& state) {
  const Report report = Read();
  if (report == std::exchange(mLast, report)) return EFI_NOT_READY;
  state = {
      .X = report.X,
      .Y = report.Y,
      .Left = report.Event == MOUSE_EVENT_LEFT,
      .Right = report.Event == MOUSE_EVENT_RIGHT,
      .Third = report.Event == MOUSE_EVENT_DOUBLE_CLICK,
      .WheelUp = report.Event == MOUSE_EVENT_WHEEL_UP,
      .WheelDown = report.Event == MOUSE_EVENT_WHEEL_DOWN,
  };
  return EFI_SUCCESS;
}

void CPointerAdapter::SetVisible(bool visible) {
  GetScreenRoot()->GetPointerView().SetVisible(visible);
  Ignore(mMouse.SetCursorMode(&mMouse, visible ? MOUSE_CURSOR_DRAWN_BY_CALLER : MOUSE_CURSOR_HIDDEN));
}

void CPointerAdapter::Suspend() {
  Ignore(mMouse.Suspend(&mMouse));
  Ignore(mMouse.Stop(&mMouse));
}

void CPointerAdapter::Resume() {
  Ignore(mMouse.SetSpeed(&mMouse, kMouseSpeed));
  Ignore(mMouse.Start(&mMouse));
}
