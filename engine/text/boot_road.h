// What the text interface needs of the boot road above it, which implements it.
#pragma once

#include "platform/uefi/post_ui.h"

struct SETUP_CONTROL_RECORD;

enum CONSOLE_ARRIVAL_BIT : UINT32 {
  CONSOLE_GRAPHICS_OUTPUT = 0x01,
  CONSOLE_CONTROL = 0x02,
  CONSOLE_TEXT_INPUT = 0x04,
  CONSOLE_TEXT_OUTPUT = 0x08,
  CONSOLE_MOUSE = 0x10,
};

// The consoles that have arrived.
extern UINT32 gConsoleMask;

// Runs HOOK_POLL_HOT_KEYS.
void PollHotKeys();

// The default of HOOK_DRAW_POST_LOGO.
void PostDrawLogoAndPrompt();

// The driver that takes the boxes and prompts over, freshly told about the engine's state; null
// when the engine is to use its own text interface.
POST_UI_OVERRIDE_PROTOCOL* PostUiOverrideConnect();

// The boot password gate, unless the policy waives it. True when a prompt was shown.
bool BootPasswordPolicyGate();

// For the text setup: a link that does something instead of leading to a form, of any kind. True when the caller is to
// leave its page.
bool SpecialControlRunAction(SETUP_CONTROL_RECORD& control);
