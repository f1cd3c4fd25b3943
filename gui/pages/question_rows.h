// The rows that show a form's questions, and keeping them in step with the engine.
#pragma once

#include "gui/pages/model/page_template.h"

// Appends the row: a prompt and, for most kinds, a value. Null for a control that has nothing to show, such as a check.
PAGE_ITEM_NODE* PageNodeBuildQuestion(PAGE_ITEM_NODE& parent, SETUP_CONTROL_RECORD& control);

// The body of an ITEM_CLASS_FORM_PAGE, or null.
PAGE_ITEM_NODE* PageFormFindBody(PAGE_ITEM_NODE* form);

// Makes the rows of the form's body those of its page as it is now: new controls get rows, controls that left lose
// theirs, and list controls are expanded anew. It also fills a new body. Children that are no question rows stay in
// front, and the favourites form is left alone. True when the body's widgets are to be made again, which loses the
// focus.
bool PageFormRebuildLists(PAGE_ITEM_NODE& form);

// Marks what has changed: in one row, or in all rows of a form.
void PageTreeRecheckStates(PAGE_ITEM_NODE& row, bool rereadPrompts);
void PageFormRecheckRows(PAGE_ITEM_NODE* form);
// Brings the current form up to date on the screen, evaluating again the rows that read what has changed.
void PageRefreshAfterChange();
