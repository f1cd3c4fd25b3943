#pragma once

#include "gui/toolkit/widgets/curve_plot.h"

// What a graph shows, for ATTR_CURVE_SOURCE.
struct CURVE_SOURCE {
  bool ShowsCurve = false;  // the curve of Presets.Mode, in place of the samples
  UINT16 Maximum = 0;       // the sample that reaches the top
};

// A small graph: one fan curve, or a history of samples as a filled area. A timer is reported as WIDGET_EVENT_TIMER.
class CCurveGraphWidget final : public CCurvePlot {
 public:
  using CCurvePlot::CCurvePlot;

  // One for each pixel of ATTR_WIDTH on the screen, left to right, and 0 at first. Redraw the view after changing them.
  std::span<UINT16> Samples() { return mSamples; }

  void ApplyAttributes(const AttributeList& list) override;
  CView* GetContentChild() override { return GetView(); }
  void Draw(COffscreenSurface& surface) override;
  void OnTimer(UINT32) override { SendEvent({WIDGET_EVENT_TIMER}); }

 private:
  void DrawHistory(gfx::Canvas& canvas) const;

  std::vector<UINT16> mSamples;
  CURVE_SOURCE mSource;
  gfx::Color mLineColor = kPresetColor;
};
