#pragma once

#include <string>

#include "base/device_path.h"

// A path in few enough characters for one line of a page, such as "PCI(1F|2)\ATA(Pri,Ma)\".
std::u16string DevicePathToShortText(const DevicePath& path);
