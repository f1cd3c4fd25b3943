// The easy-mode page: the whole machine on one screen.
#pragma once

// Takes the tuning choice as setup opens, and lets go of the page that an earlier opening built: most openings never
// show it, so it is built when first shown, from the forms of that opening.
void SyPagePrepare();
// Shows the page and makes it the current one.
void SyPageRefresh();
// Returns to the advanced page.
void SyPageLeave();

// Hands the page's tuning choice to the board, before a save.
void SyTuningCommit();
// Takes the tuning choice, the memory profile and the boot list from the defaults that were just loaded.
void SyPageShowDefaults();

void BootMenuHotKeyF8();
