/*
 * Lets the user drag the points of a fan's manual curve and compare them with a saved snapshot.
 * The handles' places on the screen are the edited curve: GetPoints converts them to plot pixels,
 * SavePoints stores them in Presets, and RestorePoints moves the handles back. The layout limits a
 * drag and shows or hides the handles.
 */
#include "gui/toolkit/widgets/fan_curve_chart.h"

#include "gui/toolkit/ui_scale.h"

namespace {

constexpr INT32 kCurveWidth = 2;
constexpr gfx::Color kSnapshotColor = 0xFFCCCCCC;
constexpr gfx::Color kEditedColor = 0xFFFF0000;

INT32 Unscaled(INT32 pixels, float scale) { return gfx::Round(static_cast<float>(pixels) / scale); }

}  // namespace

CFanCurveChartWidget::CFanCurveChartWidget(CView* parent)
    : CCurvePlot(parent), mLayout(mContent.SetLayout<CFanPointLayout>()) {}

void CFanCurveChartWidget::ApplyAttributes(const AttributeList& list) {
  CCurvePlot::ApplyAttributes(list);
  // Other attributes can be applied without presets; FanOff and ControlType then keep what was set
  // on the chart.
  if (!list.Has(ATTR_CURVE_PRESETS)) return;
  FanOff = Presets.FanOff;
  ControlType = Presets.ControlType;
}

void CFanCurveChartWidget::SetMode(FAN_CURVE_MODE mode) {
  mMode = mode;
  // The layout reads Active only when it runs, so the handles show or hide with the RunLayout
  // below.
  mLayout.Active = mode == FAN_CURVE_MANUAL;
  mContent.RunLayout();
}

std::span<CView* const> CFanCurveChartWidget::Handles() const {
  return mLayout.Items().first(std::min(mLayout.Items().size(), kFanCurvePoints));
}

PlotCurve CFanCurveChartWidget::HandlePlaces() const {
  PlotCurve places;
  for (size_t index = 0; index < Handles().size(); ++index) {
    places.X[index] = Handles()[index]->GetX();
    places.Y[index] = Handles()[index]->GetY();
  }
  return places;
}

// A handle that hasn't moved gives the snapshot's value, so that scaling to the screen and back changes nothing.
PlotCurve CFanCurveChartWidget::GetPoints() const {
  const PlotCurve places = HandlePlaces();
  PlotCurve points = Presets.Curves[FAN_CURVE_MANUAL];
  for (size_t index = 0; index < kFanCurvePoints; ++index) {
    // At a scale of 0.5, an unmoved 101 would come back as an even number. Comparing on the
    // screen's side first keeps it 101.
    if (places.X[index] != ScaleX(points.X[index])) points.X[index] = Unscaled(places.X[index], gUiScaleX);
    if (places.Y[index] != ScaleY(points.Y[index])) points.Y[index] = Unscaled(places.Y[index], gUiScaleY);
  }
  return points;
}

void CFanCurveChartWidget::SavePoints() {
  Presets.Curves[FAN_CURVE_MANUAL] = GetPoints();
  Presets.FanOff = FanOff;
  Presets.ControlType = ControlType;
  if (mMode == FAN_CURVE_MANUAL) Modified = false;
  GetView()->Redraw();
}

void CFanCurveChartWidget::RestorePoints() {
  if (mMode != FAN_CURVE_MANUAL) return;
  const PlotCurve places = ScaledToScreen(Presets.Curves[FAN_CURVE_MANUAL]);
  for (size_t index = 0; index < Handles().size(); ++index) {
    Handles()[index]->SetPosition(places.X[index], places.Y[index]);
  }
  // The handles now stand where the snapshot scales to, so saving reads the same points back.
  // FanOff and ControlType are not restored: their current values go into Presets.
  SavePoints();
}

void CFanCurveChartWidget::Draw(COffscreenSurface& surface) {
  CCurvePlot::Draw(surface);
  if (Handles().empty() || mMode >= kFanCurveModes) return;
  const PlotCurve preset = ScaledToScreen(Presets.Curves[mMode]);
  if (mMode != FAN_CURVE_MANUAL) return DrawCurve(surface.Canvas(), preset, kPresetColor, kCurveWidth);
  // The snapshot goes first, so the edited curve covers it where the two agree.
  DrawManualCurve(surface.Canvas(), preset, kSnapshotColor);
  DrawManualCurve(surface.Canvas(), HandlePlaces(), kEditedColor);
}

// The first point is only a limit: the curve runs level up to the second, along the bottom if the fan may stop.
void CFanCurveChartWidget::DrawManualCurve(gfx::Canvas& canvas, PlotCurve curve, gfx::Color color) const {
  // The curve is passed by value, so this changes neither the snapshot nor the handles.
  curve.X[0] = curve.X[1];
  curve.Y[0] = FanOff ? PlotBottom() : curve.Y[1];
  DrawCurve(canvas, curve, color, kCurveWidth);
}

void CFanCurveChartWidget::OnPointerUp(const PointerEvent&) {
  mLayout.EndDrag();
  // Set before the event, so that an owner who calls SavePoints in its handler can clear it again.
  Modified = true;
  if (HasOwner()) SendEvent({WIDGET_EVENT_ACTIVATE});
}
