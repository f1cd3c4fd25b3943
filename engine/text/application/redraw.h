#pragma once

#include "platform/uefi/types.h"

enum class PageChange : UINT8 { None, TabSelected, PageEntered };

// What the text setup application has to draw again. Dialogs may ask whether or not one runs.
struct TuiRedrawRequest {
  bool Redraw = false;
  PageChange Change = PageChange::None;
  bool Leave = false;  // the values are saved, and the application is to end
};

extern TuiRedrawRequest gTuiRedraw;
