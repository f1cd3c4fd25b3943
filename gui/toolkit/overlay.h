#pragma once

#include "platform/uefi/types.h"

// The on-screen input panel of the overlay driver. Without that driver, none of this does anything.

enum class OverlayInput : UINT8 { None, DecimalNumber, OtherNumber, Text };

// Shows the panel with the keys for that kind of input.
EFI_STATUS OverlaySetState(OverlayInput kind);
// Hides a panel that OverlaySetState showed.
void OverlayReset();
bool OverlayIsPointerOverFrame();

// For the pages.
bool OverlayIsShown();
void OverlayToggle();
void OverlayBringToFront();
// Whether the point lies on the shown panel.
bool OverlayHitTest(INT32 x, INT32 y);
// When setup is left: hides a panel that is active.
void OverlayHide();
// At the end of a graphical run: hides and stops the driver, and forgets it.
void OverlayShutdown();
