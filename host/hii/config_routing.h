#pragma once

#include "platform/uefi/hii.h"

namespace host {

// Routes one varstore's string at a time, to the driver whose device path its header names.
EFI_HII_CONFIG_ROUTING_PROTOCOL ConfigRoutingProtocol();

}  // namespace host
