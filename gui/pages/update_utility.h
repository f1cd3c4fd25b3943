// The pages' view of the firmware-update utility, which implements it.
#pragma once

// Builds and shows the utility's first page. The main loop runs it from there.
void UpdateUtilityMain();
// The exit action that opens the utility from a form.
void UpdateUtilityActionHandler();
