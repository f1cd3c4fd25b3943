#pragma once

#include "platform/uefi/types.h"

struct PAGE_ITEM_DESCRIPTOR;

// What the toolkit and its widgets need of the pages. The pages implement it.

// Once in each pass of the main loop, never in a modal one: shows the page that an event handler asked for, and the
// advanced page anew after a change of language.
void PageShowPending();

// A row of a drop-down list was chosen. True when a modal pop-up was waiting for that: it has the choice now, and its
// loop will end.
bool ListPopupTakeChoice(UINT16 index);

// Says in a message box that a number is out of range, then shows the current page with the focus on the item.
void PageShowInvalidRange(PAGE_ITEM_DESCRIPTOR* item);

// Whether Enter in the item's masked field is to report the whole text. The item may be null.
bool PageItemTakesMaskedText(const PAGE_ITEM_DESCRIPTOR* item);
