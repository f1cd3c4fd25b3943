#pragma once

struct PAGE_ITEM_DESCRIPTOR;

// What the toolkit and its widgets need of the pages. The pages implement it.

// Once in each pass of the main loop, never in a modal one: shows the page that an event handler asked for, and the
// advanced page anew after a change of language.
void PageShowPending();

// Says in a message box that a number is out of range, then shows the current page with the focus on the item.
void PageReportInvalidInput(PAGE_ITEM_DESCRIPTOR* item);

// Shows the warning that a note has no room for another line, and returns at once.
void PageReportNoteLimit();
