#pragma once

#include "gui/toolkit/widgets/draggable_layout.h"

inline constexpr INT32 FAN_CHART_PLOT_WIDTH = 495;
inline constexpr INT32 FAN_CHART_PLOT_HEIGHT = 246;
inline constexpr INT32 FAN_CHART_MIN_POINT_GAP = 5;  // degrees

// Keeps the handles of a fan curve in order while one is dragged: from left to right the temperature rises, and the
// duty never falls. The first and the last handle are the hidden limits of the others.
class CFanPointLayout final : public CDraggableLayout {
 public:
  void Layout(CView& view) override;
  // Takes the tooltip away.
  void EndDrag();

  // Without it no handle is shown. It counts from the next pass.
  bool Active = true;

 private:
  void ShowInnerHandles() const;
  void ConstrainDrag(size_t index);
  void ConstrainDuty(size_t index, INT32 room) const;

  // Where the handle was snapped to may itself be too close to a neighbour, so it is judged only once.
  std::optional<INT32> mJudgedX;
};
