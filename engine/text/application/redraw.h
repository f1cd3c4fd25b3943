#pragma once

#include "platform/uefi/types.h"

// What the text setup application has to draw again. Dialogs may ask whether or not one runs.
struct TuiRedrawRequest {
  bool Redraw = false;
  bool Leave = false;  // the values are saved, and the application is to end
};

extern TuiRedrawRequest gTuiRedraw;
