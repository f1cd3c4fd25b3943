#pragma once

#include "gui/toolkit/widgets/curve_plot.h"
#include "gui/toolkit/widgets/fan_point_layout.h"

// The editor of a fan's curve, on a plot of FAN_CHART_PLOT_WIDTH x FAN_CHART_PLOT_HEIGHT. Its five children are the
// handles of the manual curve, left to right; the chart decides which are shown. The manual curve in Presets is the
// snapshot, drawn in grey. The end of a drag is reported as WIDGET_EVENT_ACTIVATE.
class CFanCurveChartWidget final : public CCurvePlot {
 public:
  explicit CFanCurveChartWidget(CView* parent);

  FAN_CURVE_MODE GetMode() const { return mMode; }
  // The three inner handles show in FAN_CURVE_MANUAL, the preset curve in every other mode.
  void SetMode(FAN_CURVE_MODE mode);
  // Where the handles are.
  PlotCurve GetPoints() const;
  // Puts the handles' places, FanOff and ControlType into Presets. In the manual mode it clears Modified.
  void SavePoints();
  // In the manual mode: moves the handles to the snapshot, then SavePoints.
  void RestorePoints();

  // ATTR_CURVE_PRESETS also sets FanOff and ControlType.
  void ApplyAttributes(const AttributeList& list) override;
  void Draw(COffscreenSurface& surface) override;
  void OnPointerUp(const PointerEvent& event) override;
  bool OnAction(TUI_ACTION_CODE) override { return false; }
  void OnKeyCode(KEY_CODE code) override { GetView()->PostKeyCodeToAncestor(code); }

  // Redraw the view after changing it.
  bool FanOff = false;
  UINT32 ControlType = 0;
  bool Modified = false;  // set by the end of a drag

 private:
  std::span<CView* const> Handles() const;
  PlotCurve HandlePlaces() const;
  void DrawManualCurve(gfx::Canvas& canvas, PlotCurve curve, gfx::Color color) const;

  CFanPointLayout& mLayout;
  FAN_CURVE_MODE mMode = FAN_CURVE_MANUAL;
};
