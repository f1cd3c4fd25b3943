// The advanced page: a tab for each top-level form. AdvancedPageBuildForms and AdvancedPageOpenForm, which the engine
// calls too, are in engine/core/graphical_setup.h.
#pragma once

#include "engine/core/graphical_setup.h"
#include "gui/pages/model/page_item.h"

// Builds gAdvancedPageRoot.
void AdvancedPageBuild();

// Focuses the form's tab, which opens it without a transition. Nothing happens for a form that has no tab.
void TabSelectByFormId(UINT16 formId);

// Called for each new question row, before it has widgets: adds what certain forms show beyond a prompt and a value.
void AdvancedPageDecorateRow(PAGE_ITEM_NODE& row);
// The focus entered a question row (no data) or left it.
void QuestionRowOnFocus(PAGE_ITEM_NODE& row, WidgetEvent& event);

void ModeSwitchHotKeyF7();
