#pragma once

namespace board {

// Keeps QEMU's firmware from giving the operating system a BGRT for its own logo, beside ours.
void WithdrawFirmwareLogo();

// What the text POST screen says.
void PrintPostSummary();

}  // namespace board
