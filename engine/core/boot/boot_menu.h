// The entries of the boot menus: one for each UEFI option and one for each device of a legacy group.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/uefi/types.h"

constexpr EFI_GUID kBootNowCountGuid = Guid("052E6EB0-F240-42C5-8309-45874545C6B4");

// Installed for as long as a boot-menu entry is being launched.
constexpr EFI_GUID gBootMenuLaunchGuid = Guid("C8AC3A9A-3AEA-4526-A2A3-B57E7F68C37E");

// How entries are counted. A menu must give the same numbering to an entry's name, state and launch.
enum class BootMenuNumbering { Records, BootOrder };

// What makes an entry disabled: its stored active bit, or its absence from the order being edited.
enum class BootMenuTest { ActiveBit, InCachedOrder };

struct BOOT_MENU_ENTRY {
  std::optional<std::u16string> Name;
  UINT16 Index;
};

extern std::vector<BOOT_MENU_ENTRY> gBootMenuEntries;  // filled by BootMenuPrepare
extern UINT16 gBootMenuSelection;

UINT16 BootMenuCountEntries();

// Nothing for a hidden option, or past the last entry.
std::optional<std::u16string> BootMenuGetEntryName(UINTN entry,
                                                   BootMenuNumbering numbering = BootMenuNumbering::Records);

// Changes nothing: true when the entry counts as disabled.
bool BootMenuSetEntryState(UINTN entry, BootMenuTest test = BootMenuTest::ActiveBit,
                           BootMenuNumbering numbering = BootMenuNumbering::Records);

EFI_STATUS BootMenuLaunchEntry(UINTN entry, BootMenuNumbering numbering = BootMenuNumbering::Records);

// Passes the setup password gate, reloads the cache and fills gBootMenuEntries.
EFI_STATUS BootMenuPrepare();

// What Esc boots: the entry of the first active option in BootOrder.
UINT16 BootMenuDefaultEntry();

// Asks through gPostUi.ShowMenu, and sets gBootMenuSelection or gEnterSetupRequest.
EFI_STATUS BootMenuChoose();

// Unless setup was chosen: boots gBootMenuSelection, then every other entry. Never a disabled one.
void BootMenuBootSelected();

// The two text renderings of the menu.
void BootMenuRunText();
void BootMenuRunPostUi();
