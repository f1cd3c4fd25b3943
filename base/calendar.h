#pragma once

#include "platform/uefi/types.h"

// By the Gregorian rule. 31 for a number that is no month.
constexpr UINT8 DaysInMonth(UINT16 year, UINT8 month) {
  const bool leap = year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
  if (month == 2) return leap ? 29 : 28;
  return month == 4 || month == 6 || month == 9 || month == 11 ? 30 : 31;
}
