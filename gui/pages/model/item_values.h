// What an item's widget is given to show.
#pragma once

#include <string>

#include "gui/pages/model/page_item.h"

// A one-of whose value is none of its options is first given one that is.
WidgetValue PageNodeGetValue(const PAGE_ITEM_NODE& node);
QuestionData PageNodeGetQuestionInfo(const PAGE_ITEM_NODE& node);
ITEM_STATE PageNodeEvalCondition(const PAGE_ITEM_NODE& node);
// By its widget type, unless its style has ATTR_CLICKABLE.
bool PageNodeIsClickable(const PAGE_ITEM_NODE& node);

// Of a question row, or of any item in one.
std::u16string PageNodePromptText(const PAGE_ITEM_NODE& node);
std::u16string PageNodeHelpText(const PAGE_ITEM_NODE& node);

NumberBase ControlNumberBase(const SETUP_CONTROL_RECORD& control);
