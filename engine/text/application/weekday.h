#pragma once

#include "platform/uefi/services.h"

// 0 is Sunday.
UINT8 DateGetWeekday(const EFI_TIME& date);
