// What the page model needs of the setup that is built on it, which implements these.
#pragma once

#include "gui/toolkit/desktop.h"

// For a key that no widget took. With Shift, Ctrl, Alt or Logo it does nothing.
void GraphicalHotKeyDispatch(const DesktopKey& key);

// A page that is shown takes the tooltip of the one before it away.
void TooltipHide();
