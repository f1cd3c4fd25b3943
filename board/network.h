#pragma once

#include "platform/uefi/types.h"

namespace board {

// Gives every IPv4 controller the older configuration protocol, by which setup counts them. QEMU's firmware has only
// its successor.
EFI_STATUS InstallIp4Config();

}  // namespace board
