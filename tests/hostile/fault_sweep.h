#pragma once

#include <functional>

#include "host/service.h"

enum class Failing { Once, ForGood };

// Takes a road once for each call on it that `fault` can strike, with that call failing, and judges what came of it.
// Each trial runs in a copy of the process, so all start from the machine as it is now, and leave it so.
void SweepFault(host::Fault& fault, EFI_STATUS status, Failing failing, const std::function<void()>& road,
                const std::function<void()>& judge);
