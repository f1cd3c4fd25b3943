#pragma once

#include <optional>
#include <string>

#include "board/setup/stored_settings.h"

namespace board {

// Publishes the clocks, supplies and sensors of a board that was started with these settings.
EFI_STATUS InstallSensors(const TuningSettings& tuning);

// A reading with its unit; empty for a sensor that reads nothing, such as a fan that stands; nothing for a code that is
// no sensor's.
std::optional<std::u16string> ReadingText(HwmSensor sensor);

}  // namespace board
