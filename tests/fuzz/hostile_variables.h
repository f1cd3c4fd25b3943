// Inputs that overwrite the variables of a board in daily use: "@@Name=bytes@@Name=bytes...".
#pragma once

#include "tests/fuzz/fuzz_target.h"

// One for every variable that the driver asks for, and some for those that it finds by listing the store.
Seeds VariableSeeds();

// A machine with systems on a disk and a legacy BIOS, made once.
Machine& FurnishedOnce();

// Gives it a new power-on, with the pictures taken out of its flash.
void CutPower(Machine& machine);

// Stores what the input assigns.
void AssignVariables(Machine& machine, Bytes input);

// That machine with the input's variables, prepared, and not yet powered on. Each time its variables are put back and
// its power is cut first.
Machine& MachineWithVariables(Bytes input);
