#pragma once

#include "platform/uefi/types.h"

// What a platform's boot manager does around the driver, in this order.
namespace board {

inline constexpr EFI_GUID kDriverFile = Guid("6C1E9B47-52D3-4F0A-8B7E-93A5D04C27F1");

// Connects the devices, and sets up the board's protocols, variables and firmware volume.
EFI_STATUS Prepare();
EFI_STATUS DispatchDriver();
// Hands the machine to the driver's boot flow.
EFI_STATUS RunPost();

}  // namespace board
