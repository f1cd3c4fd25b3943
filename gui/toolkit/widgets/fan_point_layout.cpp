#include "gui/toolkit/widgets/fan_point_layout.h"

#include "base/format.h"
#include "gui/toolkit/desktop.h"
#include "gui/toolkit/screen_root.h"
#include "gui/toolkit/text/tooltip.h"
#include "gui/toolkit/ui_scale.h"

namespace {

INT32 Rescale(INT32 value, INT32 from, INT32 to) { return (2 * value * to + from) / (2 * from); }

INT32 TemperatureAt(INT32 x) { return Rescale(x, ScaleX(FAN_CHART_PLOT_WIDTH), 100); }

INT32 XOfTemperature(INT32 degrees) { return Rescale(degrees, 100, ScaleX(FAN_CHART_PLOT_WIDTH)); }

INT32 DutyAt(INT32 y) {
  const INT32 height = ScaleY(FAN_CHART_PLOT_HEIGHT);
  return Rescale(height - y, height, 100);
}

bool Touches(const CView& left, const CView& right) {
  return TemperatureAt(left.GetX() + left.GetWidth()) >= TemperatureAt(right.GetX());
}

void MoveToY(CView& handle, INT32 y) {
  if (handle.GetY() != y) handle.SetY(y);
}

void ShowTooltip(const CView& handle) {
  const INT32 x = GetDesktopManager().PointerX;
  const INT32 y = GetDesktopManager().PointerY;
  if (x + ScaleX(115) >= gScreenWidth || y + ScaleY(57) >= gScreenHeight) return;

  CTooltip& tooltip = GetScreenRoot()->GetTooltip();
  CView& view = *tooltip.GetView();
  view.SetPosition(x, y + ScaleY(32));
  view.SetSize(ScaleX(140), ScaleY(25));
  view.SetVisible(true);
  view.BringToFront();
  tooltip.SetText(FormatWideString(u"Temperature: %d\u00B0C\nFan Power Duty: %d%%", TemperatureAt(handle.GetX()),
                                   DutyAt(handle.GetY())));
}

}  // namespace

void CFanPointLayout::Layout(CView& view) {
  ShowInnerHandles();
  if (CView* chart = view.GetOwnedAncestor()) chart->Redraw();

  const CView* dragged = FindDragged();
  if (!dragged || !dragged->GetVisible()) return mJudgedX.reset();
  const auto index = static_cast<size_t>(std::ranges::find(Items(), dragged) - Items().begin());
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
  y = std::max(std::min(y, handles.front()->GetY()), handles.back()->GetY());
  MoveToY(handle, y);
  for (size_t other = 1; other + 1 < handles.size(); ++other) {
    const INT32 otherY = handles[other]->GetY();
    MoveToY(*handles[other], other < index ? std::max(otherY, y) : std::min(otherY, y));
  }
}
