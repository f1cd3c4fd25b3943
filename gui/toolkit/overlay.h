#pragma once

#include "platform/uefi/types.h"

// The on-screen input panel of the overlay driver. Without that driver, none of this does anything.

enum class OverlayInput : UINT8 { None, DecimalNumber, OtherNumber, Text };

// Shows the panel with the keys for that kind of input.
EFI_STATUS OverlaySetState(OverlayInput kind);
// Hides a panel that OverlaySetState showed.
void OverlayReset();
bool OverlayIsPointerOverFrame();
