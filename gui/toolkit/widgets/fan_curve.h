#pragma once

#include <array>

#include "platform/uefi/types.h"

enum FAN_CURVE_MODE : UINT8 {
  FAN_CURVE_STANDARD,
  FAN_CURVE_SILENT,
  FAN_CURVE_TURBO,
  FAN_CURVE_MANUAL,
  FAN_CURVE_FULL_SPEED,
};

inline constexpr size_t kFanCurveModes = 5;
inline constexpr size_t kFanCurvePoints = 5;

// In the pixels of a plot on the 1024 x 768 layout, y downwards. The widgets scale them to the screen.
struct PlotCurve {
  std::array<INT32, kFanCurvePoints> X = {};
  std::array<INT32, kFanCurvePoints> Y = {};

  bool operator==(const PlotCurve&) const = default;
};

// The curves of one fan, for ATTR_CURVE_PRESETS.
struct FAN_CURVE_PRESETS {
  UINT32 FanId = 0;
  FAN_CURVE_MODE Mode = FAN_CURVE_STANDARD;  // the curve that a graph draws; a chart has SetMode
  UINT32 ControlType = 0;
  bool FanOff = false;  // the fan stands still below the first point that the user can drag
  std::array<PlotCurve, kFanCurveModes> Curves = {};  // by FAN_CURVE_MODE
};
