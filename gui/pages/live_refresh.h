#pragma once

#include "gui/pages/model/page_item.h"

// The seconds between two readings of a question; 0 for one that is never read again.
UINT8 ControlRefreshSeconds(const SETUP_CONTROL_RECORD& control);
// The RefreshInterval of the monitor form's readings and of the DRAM read-outs.
inline constexpr UINT8 kReadoutSeconds = 3;

// Counts the subtree's items down by a second, and reads those that are due. True when one was marked.
bool PageTreeRefreshTick(PAGE_ITEM_NODE& node);
// The advanced page's OnTimer: the same for the current form, shown at once.
void PageRefreshLiveQuestions();
