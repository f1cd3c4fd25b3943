#include "host/real_time_clock.h"

#include "host/events.h"

namespace host {

using namespace std::chrono;

void RealTimeClock::PowerOn(EFI_RUNTIME_SERVICES& services) {
  services.GetTime = Service<&RealTimeClock::GetTime>::Call;
  services.SetTime = Service<&RealTimeClock::SetTime>::Call;
  services.GetWakeupTime = Service<&RealTimeClock::GetWakeupTime>::Call;
  services.SetWakeupTime = Service<&RealTimeClock::SetWakeupTime>::Call;
}

EFI_STATUS RealTimeClock::GetTime(EFI_TIME* time, void*) {
  RETURN_IF_ERROR(mFault.Next());
  const sys_seconds now = mAtPowerOn + floor<seconds>(Events::Get().ReadClock());
  const year_month_day date(floor<days>(now));
  const hh_mm_ss clock(now - floor<days>(now));
  *time = {.Year = static_cast<UINT16>(static_cast<int>(date.year())),
           .Month = static_cast<UINT8>(static_cast<unsigned>(date.month())),
           .Day = static_cast<UINT8>(static_cast<unsigned>(date.day())),
           .Hour = static_cast<UINT8>(clock.hours().count()),
           .Minute = static_cast<UINT8>(clock.minutes().count()),
           .Second = static_cast<UINT8>(clock.seconds().count())};
  return EFI_SUCCESS;
}

EFI_STATUS RealTimeClock::SetTime(const EFI_TIME* time) {
  RETURN_IF_ERROR(mFault.Next());
  const year_month_day date = year(time->Year) / time->Month / time->Day;
  if (!date.ok() || time->Year < 1900 || time->Year > 9999 || time->Hour > 23 || time->Minute > 59 ||
      time->Second > 59) {
    return EFI_INVALID_PARAMETER;
  }
  mAtPowerOn = sys_days(date) + hours(time->Hour) + minutes(time->Minute) + seconds(time->Second) -
               floor<seconds>(Events::Get().Now());
  return EFI_SUCCESS;
}

EFI_STATUS RealTimeClock::GetWakeupTime(BOOLEAN* enabled, BOOLEAN* pending, EFI_TIME* time) {
  *enabled = mWakeupEnabled;
  *pending = false;
  *time = mWakeup;
  return EFI_SUCCESS;
}

EFI_STATUS RealTimeClock::SetWakeupTime(BOOLEAN enable, const EFI_TIME* time) {
  mWakeupEnabled = enable;
  if (time != nullptr) mWakeup = *time;
  return EFI_SUCCESS;
}

}  // namespace host
