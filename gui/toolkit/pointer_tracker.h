#pragma once

#include "gui/toolkit/drag.h"
#include "gui/toolkit/slot_list.h"
#include "gui/toolkit/view.h"

// Turns the pointer's reports, in screen coordinates, into events for the views under the root view.
class CPointerTracker {
 public:
  static constexpr INT32 CLICK_TOLERANCE_PX = 20;

  void OnMove(INT32 x, INT32 y);
  void OnLeftDown(INT32 x, INT32 y);
  void OnLeftUp(INT32 x, INT32 y);
  void OnThirdButton(INT32 x, INT32 y);
  void CancelPress();
  // For a tree that is taken down: a view of it under the pointer gets no leave event.
  void ForgetHoverIn(const CView& tree);
  // For a view that leaves the tree.
  void Forget(const CView& view);

  // The drags under way. They get every move, and end with the press.
  SlotList<CPointerCapture> Captures;

 private:
  struct Position {
    INT32 X;
    INT32 Y;
  };

  CView* mPressed = nullptr;
  CView* mHovered = nullptr;
  std::optional<Position> mPressPoint;  // while the press may still become a click
};

CPointerTracker& GetPointerTracker();
