// What each boot-flow code does before the wait, and when nothing has booted.
#pragma once

#include "engine/boot/boot_flow.h"

// The code that the two calls below act on: the TPM driver's when it has one, else the "BootFlow" variable's.
BootFlowCode BootFlowCurrentCode();

// EFI_UNSUPPORTED: wait without a time-out, and stay in setup. EFI_NOT_STARTED: do not wait.
EFI_STATUS BootFlowDispatch();

// The last resort. EFI_NOT_STARTED asks for another round of the boot options.
EFI_STATUS BootFlowLaunchRemovable();
