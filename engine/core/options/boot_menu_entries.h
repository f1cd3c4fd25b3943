// The entries of the boot menus: one for each UEFI option and one for each device of a legacy group.
#pragma once

#include <optional>
#include <string>

#include "engine/core/options/legacy_devices.h"

// Of "BootNowCount", which tells other drivers how many entries there are.
constexpr EFI_GUID kBootNowCountGuid = Guid("052E6EB0-F240-42C5-8309-45874545C6B4");

// How entries are counted. A menu must give the same numbering to an entry's name, state and launch.
enum class BootMenuNumbering { Records, BootOrder };

// What makes an entry disabled: its stored active bit, or its absence from the order being edited.
enum class BootMenuTest { ActiveBit, InCachedOrder };

struct BOOT_MENU_SOURCE {
  const BOOT_OPTION_RECORD* Option;
  const LEGACY_DEVICE_ROW* Device;  // null for a UEFI option
};

// What stands at the entry; nothing past the last.
std::optional<BOOT_MENU_SOURCE> BootMenuFindEntry(UINTN entry, BootMenuNumbering numbering);

UINT16 BootMenuCountEntries();

// Nothing for a hidden option, or past the last entry.
std::optional<std::u16string> BootMenuGetEntryName(UINTN entry,
                                                   BootMenuNumbering numbering = BootMenuNumbering::Records);

// Changes nothing: true when the entry counts as disabled.
bool BootMenuSetEntryState(UINTN entry, BootMenuTest test = BootMenuTest::ActiveBit,
                           BootMenuNumbering numbering = BootMenuNumbering::Records);

// What Esc boots: the entry of the first active option in BootOrder.
UINT16 BootMenuDefaultEntry();
