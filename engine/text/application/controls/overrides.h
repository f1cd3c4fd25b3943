#pragma once

// The board's HOOK_PREPARE_SETUP_PAGES. For the rest of the driver's life, date and numeric controls draw nothing,
// numeric controls take no input, and typed digits never reach a date.
void TuiInstallDateTimeOverrides();
