// A machine as a person would have it, for the tests that try to ruin one.
#pragma once

#include "tests/support/machine.h"

class Network;

// Gives it a disk with three systems, of which the last is disabled, and their options Boot0000 to Boot0002.
void InstallSystems(Machine& machine);

// Has the update server offer this archive as a newer firmware.
void OfferUpdate(Network& network, Bytes archive);

// Whether one of those has started since the power came on.
bool SystemRuns();

// Whether BootOrder names every Boot#### variable once, and nothing else.
bool BootOrderIsWhole(Machine& machine);
