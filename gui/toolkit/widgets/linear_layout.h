#pragma once

#include "gui/toolkit/item_base.h"

// Stacks the children along one axis. Hidden ones and those with QuietGeometry take no room.
class CLinearLayout final : public CLayout {
 public:
  explicit CLinearLayout(Axis orientation) : Orientation(orientation) {}

  void Layout(CView& view) override;

  // They count from the next pass.
  Axis Orientation;
  INT32 StartOffset = 0;
  INT32 Spacing = 0;
};
