// The part of the advanced page that shows one form at a time.
#pragma once

#include "gui/pages/model/page_template.h"

item::Item FormArea();
item::Item HelpLine();

PAGE_ITEM_NODE* AdvancedPageFindFormNode(UINTN page);

// Makes the page's form the current one, building it if need be, and focuses a row of it, if one takes the focus.
// False, with nothing changed, for a page that is never shown.
bool FormShow(UINTN page);
// Slides the current form in, while the one before it fades.
void FormStartTransition(PAGE_ITEM_NODE& previous);
