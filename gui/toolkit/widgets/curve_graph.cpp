#include "gui/toolkit/widgets/curve_graph.h"

#include "gui/toolkit/image_cache.h"

namespace {

constexpr UINT16 kHistoryFillImage = 1838;
constexpr gfx::Color kHistoryLineColor = 0x77FFFFFF;

}  // namespace

void CCurveGraphWidget::ApplyAttributes(const AttributeList& list) {
  CCurvePlot::ApplyAttributes(list);
  if (const auto width = list.Get(ATTR_WIDTH)) mSamples.resize(std::max(*width, 0));
  if (const CURVE_SOURCE* source = list.Get(ATTR_CURVE_SOURCE).value_or(nullptr)) mSource = *source;
  list.Read(ATTR_CURVE_LINE_COLOR, mLineColor);
  GetView()->SetImageVisible(true);
}

void CCurveGraphWidget::Draw(COffscreenSurface& surface) {
  CCurvePlot::Draw(surface);
  if (!mSource.ShowsCurve) {
    if (!mSamples.empty() && mSource.Maximum != 0) DrawHistory(surface.Canvas());
  } else if (Presets.Mode < kFanCurveModes) {
    PlotCurve curve = ScaledToScreen(Presets.Curves[Presets.Mode]);
    if (Presets.Mode == FAN_CURVE_MANUAL) curve.Y[0] = curve.Y[1];
    DrawCurve(surface.Canvas(), curve, mLineColor, 1);
  }
}

void CCurveGraphWidget::DrawHistory(gfx::Canvas& canvas) const {
  const INT32 height = GetView()->GetHeight();
  std::vector<gfx::Point> area{gfx::PixelPoint(0, height)};
  INT32 x = 0;
  for (const UINT16 sample : mSamples) area.push_back(gfx::PixelPoint(x++, height - height * sample / mSource.Maximum));
  area.push_back(gfx::PixelPoint(x - 1, height));
  {
    const gfx::SavedCanvas saved(canvas);
    canvas.ClipPolygon(area);
    canvas.DrawBitmapScaled(ImageCacheLoadById(mImages.Normal.Package, kHistoryFillImage),
                            {0, 0, GetView()->GetWidth(), height});
  }
  canvas.DrawPolyline(std::span(area).subspan(1, mSamples.size()), {.Ink = kHistoryLineColor});
}
