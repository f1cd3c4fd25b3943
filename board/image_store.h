#pragma once

#include "platform/uefi/types.h"

namespace board {

// Serves each image package from the firmware file of the same GUID, in the format of tools/build-images.
EFI_STATUS InstallImageStore();

}  // namespace board
