// The start page and its two pop-ups. Their roots are in model/main_pages.h.
#pragma once

void StartPageBuild();
void StartPageSaveLayout();
void BootMenuPopupBuild();
void BootPriorityPopupBuild();
