#pragma once

#include "engine/text/application/controls/one_of_control.h"

// An ORDERED_LIST question, one row for each element. In its list, "+", "-" and dragging move the marked element; the
// order is stored when the list closes.
class TUI_ORDERED_LIST_CONTROL : public TUI_ONE_OF_CONTROL {
 public:
  UINTN GetControlHeight(const TuiFrameSpan& frame) override;

 private:
  void Paint() override;
  void ReadOptions() override;
  EFI_STATUS OnListInput(TUI_ACTION& action) override;
  EFI_STATUS Step(bool) override { return EFI_UNSUPPORTED; }

  bool IsEngineOrder() const;
  size_t ElementWidth() const;
  // TUI_ACT_PLUS or TUI_ACT_MINUS when a drag asks for a move.
  TUI_ACTION_CODE FollowDrag(const TUI_ACTION& action);
  void MoveItem(bool up);
  void StoreOrder();

  bool mDragging = false;
};
