// The board's hook implementations that guard the boot and mark how it was chosen.
#pragma once

// Publishes POST_HOT_KEY_PROTOCOL and looks for the boot password policy.
void PostHotKeyServiceInstall();
// For a driver entry that fails.
void PostHotKeyServiceUninstall();

// The boot password gate, unless the policy waives it. True when a prompt was shown.
bool BootPasswordPolicyGate();

void BbsPopupMarkAndBoot();
void LastBootVariableClear();
