/*
 * Defines the shared flag, which starts out true.
 */
#include "gui/toolkit/widgets/ui_settled.h"

bool gUiSettled = true;
