#pragma once

#include "engine/text/boot_road.h"

// Watches for the consoles, and starts the POST screen once those it needs are there.
EFI_STATUS ConsoleNotifyRegister();
