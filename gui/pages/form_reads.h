// What each row of the open form read from the variable cache when it was last evaluated, so that after a change only
// the rows that read what was written are evaluated again.
#pragma once

#include <functional>

#include "gui/pages/model/page_item.h"

using RowCheck = std::function<void(PAGE_ITEM_NODE&)>;

// Evaluates again the rows of the body that read what was written since the last time: every row after a driver was
// asked or the rows changed, and each row that reads what no write changes, such as the clock.
void FormReadsRecheckChanged(PAGE_ITEM_NODE& body, const RowCheck& check);
// Evaluates every row of the body again.
void FormReadsRecheckAll(PAGE_ITEM_NODE& body, const RowCheck& check);
// Evaluates one row, wherever it is.
void FormReadsRecheckRow(PAGE_ITEM_NODE& row, const RowCheck& check);
