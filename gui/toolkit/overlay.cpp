// The overlay driver is lent a screen that draws into a window, and a mouse that it sees only over its panel. A panel
// that fails leaves the keyboard, so the driver's results are not looked at.
#include "gui/toolkit/overlay.h"

#include "base/protocols.h"
#include "gui/toolkit/overlay_window.h"
#include "gui/toolkit/screen_root.h"
#include "gui/toolkit/screen_surface.h"

namespace {

// These three are set together, from the first use until OverlayShutdown.
OVERLAY_DRIVER_PROTOCOL* gOverlayProtocol;
MOUSE_DRIVER_PROTOCOL* gRealPointer;
COverlayWindow* gOverlayWindow;

EFI_GRAPHICS_OUTPUT_PROTOCOL gOverlayGraphicsOutput;
MOUSE_DRIVER_PROTOCOL gOverlayPointer;
bool gOverlayShownByState;
bool gOverlayToggledOn;

bool PanelOwnsPoint(INT32 x, INT32 y) {
  if (!gOverlayProtocol->Active || gOverlayWindow->IsMoving()) return false;
  const gfx::IntRect panel = OverlayPanelRect(*gOverlayProtocol);
  return x > panel.Left && x < panel.Right && y > panel.Top && y < panel.Bottom;
}

EFI_STATUS EFIAPI OverlayPointerGetPosition(MOUSE_DRIVER_PROTOCOL*, INT32* x, INT32* y, INT32* z) {
  if (!gOverlayProtocol) return EFI_SUCCESS;
  if (!gOverlayProtocol->Active) return EFI_UNSUPPORTED;
  *x = *y = *z = 0;
  Ignore(gRealPointer->GetPosition(gRealPointer, x, y, z));
  if (PanelOwnsPoint(*x, *y)) return EFI_SUCCESS;
  *x = *y = *z = 0;
  return EFI_NOT_READY;
}

EFI_STATUS EFIAPI OverlayPointerGetEvent(MOUSE_DRIVER_PROTOCOL* self, MOUSE_EVENT* event) {
  if (!gOverlayProtocol) return EFI_SUCCESS;
  INT32 x = 0, y = 0, z = 0;
  const EFI_STATUS status = OverlayPointerGetPosition(self, &x, &y, &z);
  if (status != EFI_UNSUPPORTED) *event = MOUSE_EVENT_NONE;
  if (status == EFI_SUCCESS) Ignore(gRealPointer->GetEvent(gRealPointer, event));
  return status;
}

EFI_STATUS EFIAPI OverlayQueryMode(EFI_GRAPHICS_OUTPUT_PROTOCOL*, UINT32 mode, UINTN* size,
                                   EFI_GRAPHICS_OUTPUT_MODE_INFORMATION** info) {
  EFI_GRAPHICS_OUTPUT_PROTOCOL* screen = GetScreenSurface().Graphics;
  return screen->QueryMode(screen, mode, size, info);
}

EFI_STATUS EFIAPI OverlaySetMode(EFI_GRAPHICS_OUTPUT_PROTOCOL*, UINT32 mode) {
  EFI_GRAPHICS_OUTPUT_PROTOCOL* screen = GetScreenSurface().Graphics;
  return screen->SetMode(screen, mode);
}

// The driver's buffer is always just the block. Drawing without a buffer is its way to hide the window.
EFI_STATUS EFIAPI OverlayBlt(EFI_GRAPHICS_OUTPUT_PROTOCOL*, EFI_GRAPHICS_OUTPUT_BLT_PIXEL* buffer,
                             EFI_GRAPHICS_OUTPUT_BLT_OPERATION operation, UINTN sourceX, UINTN sourceY,
                             UINTN destinationX, UINTN destinationY, UINTN width, UINTN height, UINTN) {
  if (!gOverlayWindow) return EFI_NOT_FOUND;
  if (operation == EfiBltBufferToVideo) {
    gOverlayWindow->GetView()->SetVisible(buffer != nullptr);
    if (buffer) gOverlayWindow->Write({buffer, destinationX, destinationY, width, height});
  } else if (operation == EfiBltVideoToBltBuffer && buffer) {
    gOverlayWindow->Read({buffer, sourceX, sourceY, width, height});
  }
  return EFI_SUCCESS;
}

EFI_STATUS OverlayInit() {
  if (gOverlayProtocol) return EFI_SUCCESS;
  auto* driver = LocateProtocol<OVERLAY_DRIVER_PROTOCOL>();
  auto* mouse = LocateProtocol<MOUSE_DRIVER_PROTOCOL>();
  if (!driver || !mouse || !GetRootView()) return EFI_NOT_FOUND;

  gOverlayProtocol = driver;
  gRealPointer = mouse;
  gOverlayWindow = &Create<COverlayWindow>(GetRootView(), *driver);
  gOverlayWindow->AddRef();
  gOverlayGraphicsOutput = {OverlayQueryMode, OverlaySetMode, OverlayBlt, GetScreenSurface().Graphics->Mode};
  gOverlayPointer = *mouse;
  gOverlayPointer.GetPosition = OverlayPointerGetPosition;
  gOverlayPointer.GetEvent = OverlayPointerGetEvent;

  Ignore(driver->SetPointer(driver, &gOverlayPointer));
  Ignore(driver->SetGraphicsOutput(driver, &gOverlayGraphicsOutput, 1));
  Ignore(driver->Start(driver));
  return EFI_SUCCESS;
}

void OverlayShow() {
  Ignore(gOverlayProtocol->Show(gOverlayProtocol));
  gOverlayWindow->GetView()->SetVisible(true);
  gOverlayWindow->SyncWithDriver();
  OverlayBringToFront();
}

void PutAway() {
  Ignore(gOverlayProtocol->Hide(gOverlayProtocol));
  gOverlayWindow->GetView()->SendToBack();
}

}  // namespace

EFI_STATUS OverlaySetState(OverlayInput kind) {
  RETURN_IF_ERROR(OverlayInit());
  if (kind != OverlayInput::None) {
    const OVERLAY_MODE mode = kind == OverlayInput::DecimalNumber ? OVERLAY_MODE_DECIMAL : OVERLAY_MODE_FULL;
    Ignore(gOverlayProtocol->SetMode(gOverlayProtocol, mode));
  }
  gOverlayShownByState = !gOverlayToggledOn;
  if (gOverlayToggledOn) {
    OverlayBringToFront();
  } else if (!gOverlayProtocol->Active) {
    OverlayShow();
  }
  return EFI_SUCCESS;
}

void OverlayReset() {
  if (!gOverlayProtocol) return;
  if (std::exchange(gOverlayShownByState, false)) PutAway();
  Ignore(gOverlayProtocol->SetMode(gOverlayProtocol, OVERLAY_MODE_NONE));
}

void OverlayToggle() {
  if (EFI_ERROR(OverlayInit())) return;
  gOverlayToggledOn = !gOverlayProtocol->Active;
  gOverlayShownByState = false;
  gOverlayToggledOn ? OverlayShow() : PutAway();
}

bool OverlayIsShown() { return gOverlayToggledOn; }

bool OverlayIsPointerOverFrame() { return gOverlayWindow && gOverlayWindow->IsPointerOverFrame(); }

void OverlayBringToFront() {
  if (gOverlayWindow) gOverlayWindow->GetView()->BringToFront();
}

bool OverlayHitTest(INT32 x, INT32 y) {
  if (!gOverlayProtocol) return false;
  const bool hit = PanelOwnsPoint(x, y);
  Ignore(gOverlayProtocol->SetPointer(gOverlayProtocol, hit ? &gOverlayPointer : nullptr));
  return hit;
}

void OverlayHide() {
  if (gOverlayProtocol && gOverlayProtocol->Active) Ignore(gOverlayProtocol->Hide(gOverlayProtocol));
}

void OverlayShutdown() {
  if (!gOverlayProtocol) return;
  Ignore(gOverlayProtocol->Hide(gOverlayProtocol));
  Ignore(gOverlayProtocol->Stop(gOverlayProtocol));
  Ignore(gOverlayProtocol->SetGraphicsOutput(gOverlayProtocol, nullptr, 0));
  gOverlayProtocol = nullptr;
  gOverlayShownByState = gOverlayToggledOn = false;
  gOverlayWindow->GetView()->RemoveFromParent();
  std::exchange(gOverlayWindow, nullptr)->Release();
}
