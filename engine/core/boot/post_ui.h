// The services that other drivers call during POST.
#pragma once

#include "platform/uefi/post_ui.h"

// Graphical setup swaps five of these services while it runs, so the engine shows its own boxes
// through this table too.
extern POST_UI_PROTOCOL gPostUi;

// The driver that takes the boxes and prompts over, freshly told about the engine's state; null
// when the engine is to use its own text interface.
POST_UI_OVERRIDE_PROTOCOL* PostUiOverrideConnect();
