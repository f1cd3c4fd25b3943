// The start page and the boot pop-ups. The roots are in model/main_pages.h.
#pragma once

// Five large buttons, in an order of the user's own.
void StartPageBuild();
void StartPageSaveLayout();

// The start page's two pop-ups. Building the second also prepares the engine's boot menu.
void BootPriorityPopupBuild();
void BootMenuPopupBuild();
// Both list the options as they are now.
void StartShowBootPriority();
void StartShowBootMenu();

// The easy page's boot menu, which offers only the active entries.
void BootMenuPopupShow();
