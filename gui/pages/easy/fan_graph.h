// Between a fan's curves and the pixels of a plot, which runs from 0 to 100 degrees and from 100 to 0 percent.
#pragma once

#include "gui/toolkit/widgets/fan_curve.h"
#include "platform/uefi/fan_control.h"
#include "resources/strings.h"

inline constexpr UINT16 kFanNames[kFanCount] = {kStrCpuFan, kStrChassisFan1, kStrChassisFan2};

struct PlotSize {
  UINT32 Width;
  UINT32 Height;
};

PlotCurve FanCurveToGraph(const FAN_CURVE& curve, PlotSize plot);
FAN_CURVE FanGraphToCurve(const PlotCurve& points, PlotSize plot);
FAN_CURVE_PRESETS FanProfileToGraph(const FAN_PROFILE& profile, PlotSize plot);
