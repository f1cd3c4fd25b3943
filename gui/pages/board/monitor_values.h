#pragma once

#include "platform/uefi/types.h"

// 0 when the supply's protocol is missing.
UINT64 ReadSupplyMillivolts(const EFI_GUID& supply);
