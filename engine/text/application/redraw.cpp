#include "engine/text/application/redraw.h"

TuiRedrawRequest gTuiRedraw;
