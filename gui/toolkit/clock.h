#pragma once

#include "platform/uefi/types.h"

// Ticks of the time-stamp counter in a second, measured at the first call. Never 0.
UINT64 GetTscFrequency();
UINT64 GetMilliseconds(UINT64 ticks);
// The counter's present value in milliseconds.
UINT64 GetMilliseconds();
