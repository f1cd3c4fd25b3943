// What the board is made of. The texts are taken once, when the panels are made.
#pragma once

#include "gui/pages/model/page_template.h"

item::Item InformationPanel();
// With the choice of memory profile, which reaches the platform at once.
item::Item MemoryPanel();
item::Item StoragePanel();

// Takes the profile from the platform, or with `reset` shows it as disabled. The page's next refresh shows it.
void SyKlvsRefresh(bool reset);
