// The boot, driver and legacy orders as the current cache holds them: a marker stands in for each disabled entry.
#pragma once

#include "engine/core/variables/variable_cache.h"

// Turns a freshly read order into that form. Does nothing for other variables.
void OrderMarkDisabled(UINT32 index);

// Gives a boot or driver order that came from elsewhere, such as an older default order, the form that the save
// will store: each option once, and a marker for each visible option that it lacks, but no number without an option.
void OrderFitToOptions(UINT32 index);

// The cached order as it is once the slot at this byte offset has taken the value; empty when it has no such slot.
PoolBuffer OrderApplySlotEdit(UINT32 index, size_t offset, UINT16 value);
