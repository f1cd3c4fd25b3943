// The advanced page: a tab for each top-level form. What the engine calls of it, AdvancedPageOpenForm among that, is in
// engine/core/graphical_setup.h.
#pragma once

#include "engine/core/graphical_setup.h"
#include "gui/pages/model/page_item.h"

// Builds gAdvancedPageRoot.
void AdvancedPageBuild();
// Makes it the current page, with the page's form open.
void AdvancedPageShowForm(SETUP_PAGE_RECORD& page);

// Opens the form's tab without a transition, and returns the page that the tab opened: null for a form that has no tab.
SETUP_PAGE_RECORD* TabSelectByFormId(UINT16 formId);
// Focuses a row of the open form, and scrolls it into sight. False for null, and for a row that takes no focus.
bool AdvancedPageFocusRow(PAGE_ITEM_NODE* row);

// Called for each new question row, before it has widgets: adds what certain forms show beyond a prompt and a value.
void AdvancedPageDecorateRow(PAGE_ITEM_NODE& row);
// The focus entered a question row (no data) or left it.
void QuestionRowOnFocus(PAGE_ITEM_NODE& row, WidgetEvent& event);

void ModeSwitchHotKeyF7();
