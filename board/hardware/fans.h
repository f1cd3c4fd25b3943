// The monitor chip's fan control, the fans behind it, and the driver that measures them.
#pragma once

#include "platform/uefi/types.h"

namespace board {

// Starts the fans with the stored settings. Each later write to the chip is traced, as "monitor 0:63 = FF".
EFI_STATUS InstallFans();

// In RPM, as the chip's registers drive the fan at this temperature.
INT32 FanSpeedAt(size_t fan, INT32 degrees);

}  // namespace board
