// What each boot-flow code does before the wait, and when nothing has booted.
#pragma once

#include "platform/uefi/types.h"

// EFI_UNSUPPORTED: wait without a time-out, and stay in setup. EFI_NOT_STARTED: do not wait.
EFI_STATUS BootFlowDispatch();

// The last resort. EFI_NOT_STARTED asks for another round of the boot options.
EFI_STATUS BootFlowLaunchRemovable();
