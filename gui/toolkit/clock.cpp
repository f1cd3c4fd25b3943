#include "gui/toolkit/clock.h"

#include "platform/runtime/processor.h"
#include "platform/uefi/services.h"

namespace {

constexpr UINT64 TIMESTAMP_CALIBRATION_US = 1000;

UINT64 gTscFrequency = 0;

}  // namespace

UINT64 GetTscFrequency() {
  if (gTscFrequency == 0) {
    const UINT64 before = ReadTsc();
    Ignore(gBootServices->Stall(TIMESTAMP_CALIBRATION_US));
    const UINT64 ticks = ReadTsc() - before;
    gTscFrequency = (ticks != 0 ? ticks : 1) * (1'000'000 / TIMESTAMP_CALIBRATION_US);
  }
  return gTscFrequency;
}

// The frequency is a whole number of ticks a millisecond, so this is exact and can't overflow.
UINT64 GetMilliseconds(UINT64 ticks) { return ticks / (GetTscFrequency() / 1000); }

UINT64 GetMilliseconds() { return GetMilliseconds(ReadTsc()); }
