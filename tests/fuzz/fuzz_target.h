// A fuzz target is one file, NAME_fuzz.cpp, that defines the two functions below. `./test --fuzz` gives it to
// libFuzzer; the ordinary tests run it on its seeds and on the files in findings/NAME, each of which once broke
// something.
#pragma once

#include <string>
#include <vector>

#include "base/bytes.h"

class Machine;

using Seeds = std::vector<std::vector<UINT8>>;

// Sound inputs that reach the reader's depths, from our builders or from other people's tools (RunShell).
Seeds MakeSeeds();
extern "C" int LLVMFuzzerTestOneInput(const UINT8* data, size_t size);

// The files with that ending in a folder of the source tree.
Seeds FilesIn(const std::string& folder, const std::string& ending = "");

// Replaces the one of the last call. It outlives the input, since a power-off also wipes the images' coverage.
Machine& FreshMachine();

// Puts the stored variables back as they were at its first call, which should follow the machine's preparation.
void RestoreVariables(Machine& machine);

// Takes the logos out of a machine's flash: drawing them is most of what a power-on costs.
void RemovePictures(Machine& machine);

// What F10 and Enter do in setup, but for the reset: saves, and leaves. A refused save explains itself in a box, and
// then setup is left without saving, as the exit pop-up's Ok does.
void SaveAndLeaveSetup();
