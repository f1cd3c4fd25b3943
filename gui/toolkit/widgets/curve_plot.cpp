#include "gui/toolkit/widgets/curve_plot.h"

#include "gui/toolkit/ui_scale.h"

void CCurvePlot::ApplyAttributes(const AttributeList& list) {
  CContentPanel::ApplyAttributes(list);
  if (const FAN_CURVE_PRESETS* presets = list.Get(ATTR_CURVE_PRESETS).value_or(nullptr)) Presets = *presets;
  list.Read(ATTR_PLOT_ORIGIN_X, mOriginX);
  list.Read(ATTR_PLOT_ORIGIN_Y, mOriginY);
  GetView()->Redraw();
}

PlotCurve CCurvePlot::ScaledToScreen(PlotCurve curve) {
  for (INT32& x : curve.X) x = ScaleX(x);
  for (INT32& y : curve.Y) y = ScaleY(y);
  return curve;
}

void CCurvePlot::DrawCurve(gfx::Canvas& canvas, const PlotCurve& curve, gfx::Color color, INT32 width) const {
  std::vector<gfx::Point> points{gfx::PixelPoint(0, PlotBottom()), gfx::PixelPoint(0, curve.Y.front())};
  for (size_t index = 0; index < kFanCurvePoints; ++index) {
    points.push_back(gfx::PixelPoint(curve.X[index], curve.Y[index]));
  }
  points.push_back(gfx::PixelPoint(GetView()->GetWidth() - 2 * mOriginX, curve.Y.back()));

  // A line of odd width is crisp only along the middle of the pixels.
  const float middle = width % 2 == 0 ? 0 : 0.5F;
  const gfx::SavedCanvas saved(canvas);
  canvas.Translate(static_cast<float>(mOriginX) + middle, static_cast<float>(mOriginY) + middle);
  canvas.DrawPolyline(points, {.Ink = color, .StrokeWidth = static_cast<float>(width), .AntiAlias = true});
}
