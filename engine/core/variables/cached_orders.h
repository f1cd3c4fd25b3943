// The boot, driver and legacy orders as the current cache holds them: a marker stands in for each disabled entry.
#pragma once

#include "engine/core/variables/variable_cache.h"

// Turns a freshly read order into that form. Does nothing for other variables.
void OrderMarkDisabled(UINT32 index);

// The cached order as it is once the slot at this byte offset has taken the value; empty when it has no such slot.
PoolBuffer OrderApplySlotEdit(UINT32 index, size_t offset, UINT16 value);
