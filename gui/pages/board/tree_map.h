// The board's forms as a tree to pick questions from.
#pragma once

#include "gui/pages/model/page_template.h"

using TreeMapChoice = void (*)(SETUP_CONTROL_RECORD& question);

// The tabs, the tree and the buttons under it, for the left of the favourites pop-up.
item::Items TreeMap(TreeMapChoice onChoice);

// Shows the questions under a top-level form, collapsed, and focuses the first.
void TreeMapShowForm(UINT16 formId);

// A list scrolls by pretending that a row has the focus. This tells the containers where it really is, for the next
// key.
void RetraceFocus();

// A question's prompt on one line, as the tree and the list show it.
std::u16string QuestionCaption(const SETUP_CONTROL_RECORD& question);
