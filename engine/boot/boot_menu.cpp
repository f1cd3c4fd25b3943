#include "engine/boot/boot_menu.h"

#include <algorithm>

#include "base/protocols.h"
#include "base/variables.h"
#include "engine/boot/boot_flow.h"
#include "engine/boot/boot_launch.h"
#include "engine/core/graphical_setup.h"
#include "engine/core/hii_strings.h"
#include "engine/core/hooks.h"
#include "engine/core/options/legacy_devices.h"
#include "engine/core/options/legacy_groups.h"
#include "engine/core/options/option_family.h"
#include "engine/core/upper_layers.h"
#include "engine/core/variables/variable_cache.h"
#include "engine/text/screen/screen.h"
#include "resources/strings.h"

std::vector<BOOT_MENU_ENTRY> gBootMenuEntries;
UINT16 gBootMenuSelection;

namespace {

std::vector<POST_MENU_ITEM> MenuItems() {
  std::vector<POST_MENU_ITEM> items;
  for (const BOOT_MENU_ENTRY& entry : gBootMenuEntries) {
    const bool offered = entry.Name && !BootMenuSetEntryState(entry.Index);
    items.emplace_back().Text =
        offered ? HiiNewStringAllLanguages(gSetupHiiHandle, *entry.Name) : POST_MENU_ITEM::kHiddenText;
  }
  items.emplace_back().Text = kStrEnterSetup;
  return items;
}

}  // namespace

EFI_STATUS BootMenuLaunchEntry(UINTN n, BootMenuNumbering numbering) {
  HookInvoke(HOOK_BEFORE_BOOT_OPTION);
  if (gBootOptions.empty()) return EFI_NOT_FOUND;
  const auto entry = BootMenuFindEntry(n, numbering);
  if (!entry) return EFI_OUT_OF_RESOURCES;
  if (entry->Device && EFI_ERROR(LegacyBootPrepareDevice(*entry->Device))) return EFI_UNSUPPORTED;

  EFI_HANDLE sign = nullptr;
  Ignore(InstallProtocol(sign, gBootMenuLaunchGuid, nullptr));
  const EFI_STATUS status = BootOptionLaunchAsCurrent(*entry->Option);
  if (sign) Ignore(UninstallProtocol(sign, gBootMenuLaunchGuid, nullptr));
  return status;
}

EFI_STATUS BootMenuPrepare() {
  GraphicalSetupPrepare();
  const UINT16 count = BootMenuCountEntries();
  WriteMarker(u"BootNowCount", kBootNowCountGuid, kVolatileBoot, BytesOf(count));
  RETURN_IF_ERROR(VarCacheLoadAll(&gVarCacheStdDefaults));
  ScreenSetSize({kScreenMaxColumns, kScreenMaxRows});
  gBootMenuEntries.clear();
  for (UINT16 entry = 0; entry < count; ++entry) gBootMenuEntries.push_back({BootMenuGetEntryName(entry), entry});
  return EFI_SUCCESS;
}

EFI_STATUS BootMenuChoose() {
  std::vector<POST_MENU_ITEM> items = MenuItems();
  UINT16 choice = 0;
  const EFI_STATUS status =
      gPostUi.ShowMenu(gSetupHiiHandle, kStrSelectBootDevice, kStrBootMenuHelp, items.data(), items.size(), &choice);
  if (status == EFI_ABORTED) HookInvoke(HOOK_PROCEED_TO_BOOT);
  gEnterSetupRequest = !EFI_ERROR(status) && choice == gBootMenuEntries.size();
  gBootMenuSelection = EFI_ERROR(status) || gEnterSetupRequest ? BootMenuDefaultEntry() : choice;
  return status;
}

void BootMenuBootSelected() {
  if (gEnterSetupRequest) return;
  const auto launch = [](UINT16 entry) {
    if (!BootMenuSetEntryState(entry)) Ignore(BootMenuLaunchEntry(entry));
  };
  launch(gBootMenuSelection);
  for (UINT16 entry = 0; entry < BootMenuCountEntries(); ++entry) {
    if (entry != gBootMenuSelection) launch(entry);
  }
}
