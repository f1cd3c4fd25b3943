// The exit actions with text message boxes. The graphical setup's own need its screen, which does not exist while the
// text application runs.
#pragma once

#include "engine/core/forms/exit_links.h"

// Asks the user first. Any other id does nothing.
void TuiExitActionRun(EXIT_ACTION action);
