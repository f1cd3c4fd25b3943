// LegacyDevOrder: which legacy (BBS) devices each legacy option stands for, and in which order.
#pragma once

#include "engine/core/options/boot_options.h"

constexpr EFI_GUID kLegacyDevOrderGuid = Guid("A56074DB-65FE-45F7-BD21-2D2BDD8E9652");

// The option whose devices the group page edits; null for none. It follows its record when options move.
extern BOOT_OPTION_RECORD* gCurrentLegacyGroup;

// Makes the n-th visible legacy option current; nothing changes when there is none.
void BootOptionSelectLegacyGroup(UINTN n);

// Writes the current group's device count into its cached variable.
void LegacyGroupPublishSize();

std::u16string LegacyGroupDisplayName(const BOOT_OPTION_RECORD& option);

// Matches the legacy options with their groups after an enumeration, and names their devices.
EFI_STATUS LegacyOrderSync();

// The cached order as it is once the slot at this byte offset has taken the value; empty on failure.
PoolBuffer LegacyOrderApplySlotEdit(UINT16 value, UINTN offset);

// The value to store in the slot at this byte offset to move its device one place.
UINT16 LegacyOrderGetNeighbour(UINTN offset, bool up);

// Both work on the current cache's LegacyDevOrder. The save comes after BootOrderSave.
EFI_STATUS LegacyOrderMergeDefaults(Bytes defaults);
EFI_STATUS LegacyOrderSave();
