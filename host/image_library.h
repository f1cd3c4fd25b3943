#pragma once

// The shared library that holds the driver, the board and the board's programs.
namespace host {

// Gives every global of the library the value it had when the process started.
void ResetImageLibrary();

bool IsInImageLibrary(const void* address);

}  // namespace host
