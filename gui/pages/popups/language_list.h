#pragma once

#include "gui/pages/model/page_item.h"

// Drops the list of languages down under the button. A choice applies, and is stored, at once.
void LanguageListShow(PAGE_ITEM_NODE& button);
