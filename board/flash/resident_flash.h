#pragma once

#include "platform/uefi/types.h"

namespace board {

// The flash protocol of the running firmware, which decides whether an image's driver may be started at all.
//
// It looks at the model and a digest, which catches damage but not forgery: anyone can compute a digest. On a real
// board this check must verify the maker's signature.
EFI_STATUS InstallResidentFlash();

}  // namespace board
