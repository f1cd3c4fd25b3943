// The fans' settings as profiles, and the way back from a profile to the settings and the chip.
#pragma once

#include "platform/uefi/fan_control.h"

// Each fan as it is driven now. Other drivers read them too.
extern std::array<FAN_PROFILE, kFanCount> gFanProfiles;

constexpr UINT32 DutyOfPercent(UINT32 percent) { return (percent * kFullDuty + 50) / 100; }
constexpr UINT32 PercentOfDuty(UINT32 duty) { return (duty * 100 + kFullDuty / 2) / kFullDuty; }

// Builds the fans' profiles from the variables, and publishes them.
void FanTableInit();

// Both act on the hardware at once, and do nothing for an id that is no fan's.
void FanSetControlMode(UINT32 fanId, FanDrive drive);
// Changes "TWind" in the cache only. The curve and `fanOff` count in manual mode alone.
void FanApplyCurve(UINT32 fanId, FanMode mode, const FAN_CURVE& curve, FanDrive drive, bool fanOff);

// Keeps the inner points 5 degrees apart, from `lowest` up to 75.
void FanEnforceTempSpacing(FAN_CURVE& curve, UINT32 lowest);
