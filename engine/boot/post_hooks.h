// The board's hook implementations that guard the boot and mark how it was chosen.
#pragma once

#include "engine/text/boot_road.h"

// Publishes POST_HOT_KEY_PROTOCOL and looks for the boot password policy.
void PostHotKeyServiceInstall();
// For a driver entry that fails.
void PostHotKeyServiceUninstall();

void BbsPopupMarkAndBoot();
void LastBootVariableClear();
