#pragma once

#include "gui/toolkit/widgets/content_panel.h"
#include "gui/toolkit/widgets/fan_curve.h"

// An item that draws fan curves, from ATTR_PLOT_ORIGIN_X and _Y to as far from the opposite edges.
class CCurvePlot : public CContentPanel {
 public:
  using CContentPanel::CContentPanel;

  void ApplyAttributes(const AttributeList& list) override;

  // Redraw the view after changing them.
  FAN_CURVE_PRESETS Presets;

 protected:
  static constexpr gfx::Color kPresetColor = 0xFF1CECFE;

  static PlotCurve ScaledToScreen(PlotCurve curve);
  // The curve is in the screen's pixels. It rises from the plot's corner, and runs on level to the right edge.
  void DrawCurve(gfx::Canvas& canvas, const PlotCurve& curve, gfx::Color color, INT32 width) const;
  // The y of a fan that stands still.
  INT32 PlotBottom() const { return GetInnerView()->GetHeight() - 2 * mOriginY; }

 private:
  INT32 mOriginX = 0;
  INT32 mOriginY = 0;
};
