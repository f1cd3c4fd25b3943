#pragma once

#include <chrono>

#include "host/service.h"
#include "platform/uefi/services.h"

namespace host {

// Starts on Monday 15 June 2026 at 10:30:00, and follows the simulated time.
class RealTimeClock : public Single<RealTimeClock> {
 public:
  RealTimeClock() = default;

  void PowerOn(EFI_RUNTIME_SERVICES& services);
  Fault& Calls() { return mFault; }

 private:
  EFI_STATUS GetTime(EFI_TIME* time, void* capabilities);
  EFI_STATUS SetTime(const EFI_TIME* time);
  EFI_STATUS GetWakeupTime(BOOLEAN* enabled, BOOLEAN* pending, EFI_TIME* time);
  EFI_STATUS SetWakeupTime(BOOLEAN enable, const EFI_TIME* time);

  std::chrono::sys_seconds mAtPowerOn =
      std::chrono::sys_days(std::chrono::year(2026) / 6 / 15) + std::chrono::minutes(10 * 60 + 30);
  EFI_TIME mWakeup{};
  bool mWakeupEnabled = false;
  Fault mFault;
};

}  // namespace host
