/*
 * Compares DateGetWeekday with std::chrono for each day from 1900 through 2299, because the
 * Gregorian calendar repeats after 400 years. Both number the days from Sunday as 0.
 */
#include <gtest/gtest.h>

#include <chrono>

#include "engine/text/application/weekday.h"

TEST(Weekday, AgreesWithTheStandardCalendarOverAWholeCycle) {
  using namespace std::chrono;
  for (sys_days day = 1900y / 1 / 1; day < sys_days{2300y / 1 / 1}; day += days{1}) {
    const year_month_day date = day;
    EFI_TIME time{};
    time.Year = static_cast<int>(date.year());
    time.Month = static_cast<unsigned>(date.month());
    time.Day = static_cast<unsigned>(date.day());
    ASSERT_EQ(DateGetWeekday(time), weekday(day).c_encoding()) << time.Year << '-' << +time.Month << '-' << +time.Day;
  }
}
