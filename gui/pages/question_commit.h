#pragma once

#include "gui/pages/model/page_item.h"

// The user activated a question's prompt, or gave it a new value.
void PageQuestionActivate(PAGE_ITEM_NODE& node, const WidgetValue& data);

// Lets an interactive control's driver judge the value that the cache now holds. After a refusal it holds the one of
// the last ControlBackupValue again.
EFI_STATUS ControlOfferChange(const SETUP_CONTROL_RECORD& control);
