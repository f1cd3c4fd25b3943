/*
 * Turns fan curves from degrees and duties into pixel positions in a plot and back, in whole
 * numbers that round to the nearest step.
 */
#include "gui/pages/easy/fan_graph.h"

#include <algorithm>

#include "gui/pages/board/fan_control.h"

namespace {

// Rounds halves up: 143 * 50 = 7150 over 100 gives (14300 + 100) / 200 = 72, where plain division
// gives 71.
constexpr UINT32 RoundedQuotient(UINT32 dividend, UINT32 divisor) { return (2 * dividend + divisor) / (2 * divisor); }

// Pixels outside the plot count as lying on its edge.
UINT32 PercentOf(INT32 pixels, UINT32 extent) {
  return RoundedQuotient(std::clamp<INT32>(pixels, 0, extent) * 100, extent);
}

}  // namespace

PlotCurve FanCurveToGraph(const FAN_CURVE& curve, PlotSize plot) {
  PlotCurve points;
  for (size_t i = 0; i < kFanCurvePoints; ++i) {
    points.X[i] = RoundedQuotient(plot.Width * std::min(curve.Temperatures[i], 100U), 100);
    // Y grows downwards, so full duty lies at 0.
    points.Y[i] = RoundedQuotient(plot.Height * (100 - PercentOfDuty(std::min(curve.Duties[i], kFullDuty))), 100);
  }
  return points;
}

FAN_CURVE FanGraphToCurve(const PlotCurve& points, PlotSize plot) {
  FAN_CURVE curve;
  for (size_t i = 0; i < kFanCurvePoints; ++i) {
    curve.Temperatures[i] = PercentOf(points.X[i], plot.Width);
    curve.Duties[i] = DutyOfPercent(PercentOf(plot.Height - points.Y[i], plot.Height));
  }
  return curve;
}

FAN_CURVE_PRESETS FanProfileToGraph(const FAN_PROFILE& profile, PlotSize plot) {
  const auto plotted = [plot](const FAN_CURVE& curve) { return FanCurveToGraph(curve, plot); };
  // The curves need the order of FAN_CURVE_MODE, as the fan page picks one with FAN_CURVE_MANUAL
  // as the index.
  return {.FanId = profile.FanId,
          .Mode = static_cast<FAN_CURVE_MODE>(profile.Mode),
          .ControlType = static_cast<UINT32>(profile.ControlType),
          .FanOff = profile.FanOff,
          .Curves = {plotted(profile.Standard), plotted(profile.Silent), plotted(profile.Turbo),
                     plotted(profile.Manual), plotted(profile.FullSpeed)}};
}
