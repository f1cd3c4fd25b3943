#pragma once

#include "platform/uefi/fan_control.h"

// Has the monitor chip drive a fan, counted from 0, along the profile's curve for that mode. Nothing happens on a board
// without HWM_ACCESS_PROTOCOL.
void FanChipApply(size_t fan, const FAN_PROFILE& profile, FanMode mode, bool fanOff);
