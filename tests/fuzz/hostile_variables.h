// Inputs that overwrite the variables of a board in daily use: "@@Name=bytes@@Name=bytes...".
#pragma once

#include "tests/fuzz/fuzz_target.h"

// One for every variable that the driver asks for, and some for those that it finds by listing the store.
Seeds VariableSeeds();

// Prepared, and not yet powered on.
Machine& MachineWithVariables(Bytes input);
