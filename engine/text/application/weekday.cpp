#include "engine/text/application/weekday.h"

// Gauss's rule, whose year begins in March so that the leap day comes last.
UINT8 DateGetWeekday(const EFI_TIME& date) {
  constexpr UINT32 kYearsPerCycle = 400;  // the calendar repeats, so adding one keeps January of year 0 positive
  const UINT32 month = (date.Month + 9u) % 12 + 1;
  const UINT32 year = date.Year + kYearsPerCycle - (month > 10 ? 1 : 0);
  return static_cast<UINT8>((date.Day + (13 * month - 1) / 5 + year + year / 4 - year / 100 + year / 400) % 7);
}
