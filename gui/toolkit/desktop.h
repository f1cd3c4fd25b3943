#pragma once

#include "gui/toolkit/focus_list.h"
#include "gui/toolkit/widget_event.h"

struct POINTER_DEVICE_STATE {
  INT32 X = 0;
  INT32 Y = 0;
  bool Left = false;  // in every report while the button is held, like Right and Third
  bool Right = false;
  bool Third = false;
  bool WheelUp = false;
  bool WheelDown = false;
};

class CPointerDevice {
 public:
  virtual ~CPointerDevice() = default;

  // Fails when nothing has changed since the last poll.
  virtual EFI_STATUS Poll(POINTER_DEVICE_STATE& state) = 0;
  // At the end of each pass of the main loop, but not of a modal one.
  virtual void OnMainLoopPass() {}
};

// The state of the event loops and the input devices.
struct CDesktopManager {
  bool Leave = false;  // ends the main loop
  // Ends the modal loop. It stays set, so a loop further out ends too, unless its handler runs a new one.
  bool ModalExit = false;
  CPointerDevice* PointerDevice = nullptr;  // borrowed
  DesktopKey LastKey;                       // the key behind the action being delivered
  INT32 PointerX = 0;
  INT32 PointerY = 0;
  bool LeftHeld = false;
};

CDesktopManager& GetDesktopManager();

// Clears the flags and the pointer's state, and looks for the keyboard.
void DesktopInit();

// While it is set, a modal loop ends after one pass. Long operations draw their progress so.
extern bool gModalSinglePass;

// Both clear their flag first. They poll, and never wait.
void DesktopRunMainLoop();
void DesktopRunModalLoop();

// What a widget reports of the key that it did not take.
WidgetEvent DesktopKeyEvent(TUI_ACTION_CODE action);

inline CHAR16 GetKeyChar() { return GetDesktopManager().LastKey.UnicodeChar; }
inline UINT16 GetKeyScanCode() { return GetDesktopManager().LastKey.ScanCode; }

inline void DesktopAddFocusEntry(CView& view, bool enabled) { GetFocusList().AddEntry(view, enabled); }
inline void DesktopSetFocus(CView* view) { GetFocusList().SetFocus(view); }
inline void DesktopFocusFirst() { GetFocusList().FocusFirst(); }
inline void DesktopClearFocus() { GetFocusList().Clear(); }

// Forgets the hovered view when it lies in the tree, which is being taken down: it gets no leave event. A view
// elsewhere stays hovered, and still gets its leave.
void DesktopResetPointerHover(const CView& tree);
// Ends a press, and every drag, without a click.
void DesktopCancelPointerPress();
