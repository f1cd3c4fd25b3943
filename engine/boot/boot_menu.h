// The boot menus, and the launch of their entries.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/options/boot_menu_entries.h"
#include "platform/uefi/types.h"

// Installed for as long as a boot-menu entry is being launched.
constexpr EFI_GUID gBootMenuLaunchGuid = Guid("C8AC3A9A-3AEA-4526-A2A3-B57E7F68C37E");

struct BOOT_MENU_ENTRY {
  std::optional<std::u16string> Name;
  UINT16 Index;
};

extern std::vector<BOOT_MENU_ENTRY> gBootMenuEntries;  // filled by BootMenuPrepare
extern UINT16 gBootMenuSelection;

EFI_STATUS BootMenuLaunchEntry(UINTN entry, BootMenuNumbering numbering = BootMenuNumbering::Records);

// Passes the setup password gate, reloads the cache and fills gBootMenuEntries.
EFI_STATUS BootMenuPrepare();

// Asks through gPostUi.ShowMenu, and sets gBootMenuSelection or gEnterSetupRequest.
EFI_STATUS BootMenuChoose();

// Unless setup was chosen: boots gBootMenuSelection, then every other entry. Never a disabled one.
void BootMenuBootSelected();

// The two text renderings of the menu.
void BootMenuRunText();
void BootMenuRunPostUi();
