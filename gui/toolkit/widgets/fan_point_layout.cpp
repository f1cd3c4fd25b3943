/*
 * Keeps the handles of a fan curve in order while one is dragged. Each layout pass shows or hides
 * the inner handles, finds the dragged one, limits its temperature between its neighbours and its
 * duty within the plot, pushes the others along and updates the tooltip. The judged X is carried
 * between passes until EndDrag or a pass without a visible dragged handle clears it.
 */
#include "gui/toolkit/widgets/fan_point_layout.h"

#include "base/format.h"
#include "engine/core/hii_strings.h"
#include "gui/toolkit/desktop.h"
#include "gui/toolkit/screen_root.h"
#include "gui/toolkit/text/tooltip.h"
#include "gui/toolkit/ui_scale.h"
#include "resources/strings.h"

namespace {

constexpr INT32 kPlotDegrees = 100;  // across the plot's width
constexpr INT32 kFullDuty = 100;     // at the plot's top, in percent

// Below the pointer, if there is room for it on the screen.
constexpr INT32 kTooltipRoomX = 115;
constexpr INT32 kTooltipRoomY = 57;
constexpr INT32 kTooltipDrop = 32;
constexpr INT32 kTooltipWidth = 140;
constexpr INT32 kTooltipHeight = 25;

// Rounds to the nearest whole number for values that are not negative: 123 of 500 pixels on a
// scale of 100 gives 25100 / 1000, which is 25.
INT32 Rescale(INT32 value, INT32 from, INT32 to) { return (2 * value * to + from) / (2 * from); }

INT32 TemperatureAt(INT32 x) { return Rescale(x, ScaleX(FAN_CHART_PLOT_WIDTH), kPlotDegrees); }

INT32 XOfTemperature(INT32 degrees) { return Rescale(degrees, kPlotDegrees, ScaleX(FAN_CHART_PLOT_WIDTH)); }

INT32 DutyAt(INT32 y) {
  // Y grows downwards, so the duty is measured from the bottom: at a height of 300, a Y of 75 is
  // 75 percent.
  const INT32 height = ScaleY(FAN_CHART_PLOT_HEIGHT);
  return Rescale(height - y, height, kFullDuty);
}

bool Touches(const CView& left, const CView& right) {
  // Compared in whole degrees, from the left handle's right edge to the right handle's left edge.
  // Handles a few pixels apart can therefore already touch.
  return TemperatureAt(left.GetX() + left.GetWidth()) >= TemperatureAt(right.GetX());
}

void MoveToY(CView& handle, INT32 y) {
  if (handle.GetY() != y) handle.SetY(y);
}

void ShowTooltip(const CView& handle) {
  const INT32 x = GetDesktopManager().PointerX;
  const INT32 y = GetDesktopManager().PointerY;
  // Without room the tooltip is left as it is. On a screen 1024 wide at scale 1, that begins at X
  // 909.
  if (x + ScaleX(kTooltipRoomX) >= gScreenWidth || y + ScaleY(kTooltipRoomY) >= gScreenHeight) return;

  CTooltip& tooltip = GetScreenRoot()->GetTooltip();
  CView& view = *tooltip.GetView();
  view.SetPosition(x, y + ScaleY(kTooltipDrop));
  view.SetSize(ScaleX(kTooltipWidth), ScaleY(kTooltipHeight));
  view.SetVisible(true);
  view.BringToFront();
  tooltip.SetText(FormatWideString(GetHiiString(kStrFanPointTip), TemperatureAt(handle.GetX()), DutyAt(handle.GetY())));
}

}  // namespace

void CFanPointLayout::Layout(CView& view) {
  ShowInnerHandles();
  if (CView* chart = view.GetOwnedAncestor()) chart->Redraw();

  const CView* dragged = FindDragged();
  if (!dragged || !dragged->GetVisible()) return mJudgedX.reset();
  const auto index = static_cast<size_t>(std::ranges::find(Items(), dragged) - Items().begin());
  // Only a new X is judged, so a handle that was just snapped is not snapped again by the next
  // pass. An empty mJudgedX differs from every X, which gets the first pass judged. The index has
  // a neighbour on both sides, because the end handles were hidden above.
  if (dragged->GetX() != mJudgedX) ConstrainDrag(index);
  ConstrainDuty(index, view.GetHeight());
  ShowTooltip(*dragged);
}

void CFanPointLayout::EndDrag() {
  mJudgedX.reset();
  GetScreenRoot()->GetTooltip().GetView()->SetVisible(false);
}

void CFanPointLayout::ShowInnerHandles() const {
  for (CView* handle : Items()) {
    const bool shown = Active && handle != Items().front() && handle != Items().back();
    if (handle->GetVisible() != shown) handle->SetVisible(shown);
  }
}

// A handle may reach a hidden neighbour. From one that is shown it snaps back by the gap, as far as there is room.
void CFanPointLayout::ConstrainDrag(size_t index) {
  const CView& left = *Items()[index - 1];
  const CView& right = *Items()[index + 1];
  CView& handle = *Items()[index];
  const INT32 lowest = TemperatureAt(left.GetX());
  const INT32 highest = TemperatureAt(right.GetX());
  const auto gapTo = [](const CView& neighbor) { return neighbor.GetVisible() ? FAN_CHART_MIN_POINT_GAP : 0; };

  if (left.GetVisible() ? Touches(left, handle) : handle.GetX() < left.GetX()) {
    // The other neighbour caps the gap: with neighbours at 40 and 43 degrees and a gap of 5, the
    // handle goes to 43, not 45.
    handle.SetX(XOfTemperature(std::min(lowest + gapTo(left), highest)));
  } else if (right.GetVisible() ? Touches(handle, right) : handle.GetX() > right.GetX()) {
    handle.SetX(XOfTemperature(std::max(highest - gapTo(right), lowest)));
  }
  mJudgedX = handle.GetX();
}

// The other shown handles are pushed along.
void CFanPointLayout::ConstrainDuty(size_t index, INT32 room) const {
  const std::span<CView* const> handles = Items();
  CView& handle = *handles[index];
  INT32 y = DragRange{0, room - handle.GetHeight()}.Clamp(handle.GetY());
  // The first handle has the lowest duty allowed and so the largest Y, the last one the smallest.
  y = std::max(std::min(y, handles.front()->GetY()), handles.back()->GetY());
  MoveToY(handle, y);
  for (size_t other = 1; other + 1 < handles.size(); ++other) {
    const INT32 otherY = handles[other]->GetY();
    // Duty must not fall from left to right. With the dragged handle at Y 80, one on its left at
    // 60 moves down to 80 and one on its right at 100 moves up to 80. The end handles stay, as
    // they are the limits.
    MoveToY(*handles[other], other < index ? std::max(otherY, y) : std::min(otherY, y));
  }
}
