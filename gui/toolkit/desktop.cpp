#include "gui/toolkit/desktop.h"

#include "base/protocols.h"
#include "engine/core/forms/setup_database.h"
#include "engine/core/hooks.h"
#include "gui/toolkit/page_layer.h"
#include "gui/toolkit/pointer_tracker.h"
#include "gui/toolkit/render_manager.h"
#include "gui/toolkit/screen_root.h"
#include "gui/toolkit/timer_service.h"
#include "platform/runtime/processor.h"
#include "platform/uefi/console.h"

bool gModalSinglePass = false;

namespace {

// More than any keyboard's buffer holds; one that never runs dry must not stop the loop.
constexpr int kMaxDroppedKeys = 256;

CDesktopManager gDesktop;
KeyCodeInputProtocol* gKeyCodeInput = nullptr;
EFI_SIMPLE_TEXT_INPUT_EX_PROTOCOL* gTextInput = nullptr;

std::optional<KEY_RECORD> ReadKeyCode() {
  KEY_RECORD key{};
  if (EFI_ERROR(gKeyCodeInput->ReadKey(gKeyCodeInput, &key)) || key.IsStateOnly()) return std::nullopt;
  return key;
}

std::optional<KEY_RECORD> ReadTextInput() {
  EFI_KEY_DATA data{};
  if (!gTextInput || EFI_ERROR(gTextInput->ReadKeyStrokeEx(gTextInput, &data))) return std::nullopt;
  KEY_RECORD key{};
  key.Key = data.Key;
  key.KeyState = data.KeyState;
  if (key.IsStateOnly()) return std::nullopt;
  return key;
}

void DesktopDispatchKey(const KEY_RECORD& key) {
  gDesktop.LastKey = {key.Key.ScanCode, key.Key.UnicodeChar, key.KeyState.KeyShiftState, key.KeyState.KeyToggleState};
  GetFocusList().OnAction(HookInvokeKeyMap(key));
}

void DesktopReadKeys() {
  const std::optional<KEY_RECORD> key = gKeyCodeInput ? ReadKeyCode() : ReadTextInput();
  if (!key) return;
  // Keys typed ahead are dropped, so that a slow pass never replays a burst of them.
  for (int dropped = 0; gKeyCodeInput && dropped < kMaxDroppedKeys && ReadKeyCode();) ++dropped;
  DesktopDispatchKey(*key);
}

void DispatchWheel(UINT16 scanCode) {
  KEY_RECORD key{};
  key.Key.ScanCode = scanCode;
  DesktopDispatchKey(key);
}

// A handler may run a modal loop, which reads the pointer too: so the state is stored first, and read afresh after.
void DispatchButtons(const POINTER_DEVICE_STATE& state) {
  CPointerTracker& tracker = GetPointerTracker();
  const bool wasHeld = std::exchange(gDesktop.LeftHeld, state.Left);
  if (state.Left && !wasHeld) {
    tracker.OnLeftDown(state.X, state.Y);
    return;
  }
  if (wasHeld && !state.Left) tracker.OnLeftUp(state.X, state.Y);
  if (state.Third && !state.Left && !state.Right) {
    tracker.OnThirdButton(gDesktop.PointerX, gDesktop.PointerY);
  } else {
    tracker.OnMove(gDesktop.PointerX, gDesktop.PointerY);
  }
}

void DesktopReadPointer() {
  POINTER_DEVICE_STATE state;
  if (!gDesktop.PointerDevice || EFI_ERROR(gDesktop.PointerDevice->Poll(state))) return;
  if (state.WheelUp || state.WheelDown) {
    DispatchWheel(state.WheelUp ? SCAN_UP : SCAN_DOWN);
    return;
  }
  gDesktop.PointerX = state.X;
  gDesktop.PointerY = state.Y;
  if (const CScreenRoot* root = GetScreenRoot()) root->GetPointerView().SetPosition(state.X, state.Y);
  DispatchButtons(state);
}

void RunCommonSteps() {
  GetRenderManager().UpdateScreen();
  GetAnimationScheduler().Tick();
  DesktopReadKeys();
  DesktopReadPointer();
  GetTimerService().CatchUp();
}

}  // namespace

CDesktopManager& GetDesktopManager() { return gDesktop; }

void DesktopInit() {
  const EFI_HANDLE console = gSystemTable->ConsoleInHandle;
  gKeyCodeInput = HandleProtocol<KeyCodeInputProtocol>(console);
  gTextInput = HandleProtocol<EFI_SIMPLE_TEXT_INPUT_EX_PROTOCOL>(console);
  CPointerDevice* device = gDesktop.PointerDevice;
  gDesktop = {};
  gDesktop.PointerDevice = device;
}

void DesktopRunMainLoop() {
  gDesktop.Leave = false;
  while (!gDesktop.Leave) {
    RunCommonSteps();
    PageShowPending();
    FormSetServeNotifications();
    ListenerQueueFlush();
    if (gDesktop.PointerDevice) gDesktop.PointerDevice->OnMainLoopPass();
    CpuPause();
  }
}

void DesktopRunModalLoop() {
  gDesktop.ModalExit = false;
  while (!gDesktop.ModalExit) {
    RunCommonSteps();
    ListenerQueueFlush();
    if (gModalSinglePass) gDesktop.ModalExit = true;
    CpuPause();
  }
}

WidgetEvent DesktopKeyEvent(TUI_ACTION_CODE action) {
  return {.Code = EventOfAction(action), .Key = gDesktop.LastKey, .MayWait = !gModalSinglePass};
}

void DesktopResetPointerHover(const CView& tree) { GetPointerTracker().ForgetHoverIn(tree); }

void DesktopCancelPointerPress() { GetPointerTracker().CancelPress(); }
