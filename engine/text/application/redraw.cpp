#include "engine/core/upper_layers.h"

TuiRedrawRequest gTuiRedraw;
