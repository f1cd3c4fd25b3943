/*
 * Runs the toolkit on a simulated machine and feeds it input as a person would give it. An action
 * puts a key in the machine's queue or a state in mPointer, then Deliver runs one pass of the
 * modal loop and updates the screen. Wait and Settle repeat such passes without new input.
 */
#include "tests/support/toolkit_screen.h"

#include "base/protocols.h"
#include "gui/toolkit/animation.h"
#include "gui/toolkit/item_image.h"
#include "gui/toolkit/render_manager.h"
#include "gui/toolkit/screen_root.h"
#include "gui/toolkit/text/fonts.h"
#include "gui/toolkit/ui_scale.h"
#include "platform/uefi/image_resource.h"

ToolkitTest::ToolkitTest() {
  machine.Firmware().Screen.OfferModes({{kLayoutWidth, kLayoutHeight}});
  host::Require(machine.LoadDriver() == EFI_SUCCESS, "the driver loads");
  Ignore(LocateProtocol<IMAGE_RESOURCE_PROTOCOL>()->OpenPackage(&gToolkitImagePackageGuid));
  GraphicalLoadFonts();
  host::Require(ScreenRootOpen(machine.Firmware().Screen) == EFI_SUCCESS, "the toolkit opens");
  GetDesktopManager().PointerDevice = &mPointer;
}

ToolkitTest::~ToolkitTest() { ScreenRootClose(); }

CView* ToolkitTest::Root() const { return GetRootView(); }

void ToolkitTest::RunPass() {
  // The old value is put back rather than false, so a pass started from within another leaves the
  // outer one in single-pass mode.
  const bool outer = std::exchange(gModalSinglePass, true);
  DesktopRunModalLoop();
  gModalSinglePass = outer;
}

void ToolkitTest::Deliver() {
  RunPass();
  GetRenderManager().UpdateScreen();
}

void ToolkitTest::Wait(UINT32 milliseconds) {
  const host::Events& time = machine.Firmware().Time;
  // Time here is the machine's own, which moves on as passes run. The wait ends with a whole pass:
  // at 20 ms each, Wait(50) takes three.
  const host::Duration end = time.Now() + std::chrono::milliseconds(milliseconds);
  while (time.Now() < end) RunPass();
}

void ToolkitTest::Settle() {
  for (int pass = 0; pass < 500; ++pass) {
    RunPass();
    // All three must be at rest in the same pass, since a pending listener or a running animation
    // can still change a screen that has nothing to draw.
    if (GetRenderManager().IsIdle() && !GetAnimationScheduler().IsRunning() && !GetListenerQueue().IsPending()) return;
  }
  ADD_FAILURE() << "The screen never comes to rest";
}

EFI_STATUS ToolkitTest::ScriptedPointer::Poll(POINTER_DEVICE_STATE& state) {
  // Handing over the state empties Next, so each report is seen once and further polls find
  // nothing new.
  if (!Next) return EFI_NOT_READY;
  state = *std::exchange(Next, std::nullopt);
  return EFI_SUCCESS;
}

void ToolkitTest::Report(const POINTER_DEVICE_STATE& state) {
  mPointer.Next = state;
  Deliver();
}

// Passes on the held button, or a move in the middle of a drag would count as a release.
void ToolkitTest::MovePointer(INT32 x, INT32 y) { Report({.X = x, .Y = y, .Left = GetDesktopManager().LeftHeld}); }

void ToolkitTest::PressButton() {
  Report({.X = GetDesktopManager().PointerX, .Y = GetDesktopManager().PointerY, .Left = true});
}

// Left is not given and so is false, which is what releases the button.
void ToolkitTest::ReleaseButton() { Report({.X = GetDesktopManager().PointerX, .Y = GetDesktopManager().PointerY}); }

void ToolkitTest::Click(INT32 x, INT32 y) {
  MovePointer(x, y);
  PressButton();
  ReleaseButton();
}

void ToolkitTest::Click(const CView& view) {
  Click(view.GetScreenX() + view.GetWidth() / 2, view.GetScreenY() + view.GetHeight() / 2);
}

void ToolkitTest::Click(std::u16string_view shownText) {
  const std::optional<ShownText> shown = FindShownText(shownText);
  // A failed assertion leaves only this function; the calling test goes on.
  ASSERT_TRUE(shown) << testing::PrintToString(shownText) << " is not on the screen";
  Click(shown->MiddleX(), shown->MiddleY());
}

void ToolkitTest::Drag(INT32 fromX, INT32 fromY, INT32 toX, INT32 toY) {
  MovePointer(fromX, fromY);
  PressButton();
  MovePointer((fromX + toX) / 2, (fromY + toY) / 2);
  MovePointer(toX, toY);
  ReleaseButton();
}

void ToolkitTest::TurnWheel(int notches) {
  // One report goes out for each notch: -3 sends three with WheelDown, and 0 sends none.
  for (int i = 0; i < std::abs(notches); ++i) Report({.WheelUp = notches > 0, .WheelDown = notches < 0});
}

gfx::Color ToolkitTest::PixelAt(INT32 x, INT32 y) const { return machine.Screenshot().At(x, y) | gfx::kBlack; }
