#pragma once

#include "platform/uefi/hii.h"

namespace host {

// Knows the case of the ASCII letters.
EFI_UNICODE_COLLATION_PROTOCOL CollationProtocol();

}  // namespace host
