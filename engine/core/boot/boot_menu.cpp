#include "engine/core/boot/boot_menu.h"

#include <algorithm>

#include "base/protocols.h"
#include "base/variables.h"
#include "engine/core/boot/boot_flow.h"
#include "engine/core/boot/boot_launch.h"
#include "engine/core/boot/legacy_devices.h"
#include "engine/core/boot/legacy_groups.h"
#include "engine/core/boot/option_family.h"
#include "engine/core/boot/post_ui.h"
#include "engine/core/graphical_setup.h"
#include "engine/core/hii_strings.h"
#include "engine/core/hooks.h"
#include "engine/core/variables/variable_cache.h"
#include "engine/text/screen/screen.h"
#include "resources/strings.h"

std::vector<BOOT_MENU_ENTRY> gBootMenuEntries;
UINT16 gBootMenuSelection;

namespace {

struct Entry {
  const BOOT_OPTION_RECORD* Option;
  const LEGACY_DEVICE_ROW* Device;  // null for a UEFI option
};

std::vector<const BOOT_OPTION_RECORD*> NumberedOptions(BootMenuNumbering numbering) {
  std::vector<const BOOT_OPTION_RECORD*> options;
  if (numbering == BootMenuNumbering::BootOrder) {
    for (const UINT16 number : kBootFamily.CachedOrder()) {
      if (number == gDisabledOrderMarker) break;
      if (const auto* option = BootOptionFind(number)) options.push_back(option);
    }
  }
  for (const BOOT_OPTION_RECORD& option : gBootOptions) {
    if (std::ranges::count(options, &option) == 0) options.push_back(&option);
  }
  return options;
}

// The one numbering behind names, states and launches.
std::vector<Entry> ListEntries(BootMenuNumbering numbering) {
  std::vector<Entry> entries;
  for (const BOOT_OPTION_RECORD* option : NumberedOptions(numbering)) {
    if (!option->IsLegacy()) entries.push_back({option, nullptr});
    for (const LEGACY_DEVICE_ROW& device : option->Devices) entries.push_back({option, &device});
  }
  return entries;
}

std::optional<Entry> FindEntry(UINTN n, BootMenuNumbering numbering) {
  const std::vector<Entry> entries = ListEntries(numbering);
  return n < entries.size() ? std::optional(entries[n]) : std::nullopt;
}

bool BootMenuOptionDisabled(const BOOT_OPTION_RECORD& option, BootMenuTest test) {
  return test == BootMenuTest::ActiveBit ? !option.IsActive() : !OrderHolds(kBootFamily.CachedOrder(), option.Number);
}

// By the device's index and not its position: the user may have moved it since the rows were made.
bool BootMenuDeviceDisabled(const Entry& entry) {
  const auto group = LegacyGroup::At(VarCacheGetCopyOrRead(SETUP_VAR_LEGACY_DEV_ORDER), entry.Option->GroupOffset);
  return !group || !group->Enables(entry.Device->BbsIndex);
}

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

UINT16 BootMenuCountEntries() { return ListEntries(BootMenuNumbering::Records).size(); }

std::optional<std::u16string> BootMenuGetEntryName(UINTN n, BootMenuNumbering numbering) {
  const auto entry = FindEntry(n, numbering);
  if (!entry || entry->Option->IsHidden()) return std::nullopt;
  return entry->Device ? entry->Device->Name : entry->Option->Description;
}

bool BootMenuSetEntryState(UINTN n, BootMenuTest test, BootMenuNumbering numbering) {
  const auto entry = FindEntry(n, numbering);
  return entry && (BootMenuOptionDisabled(*entry->Option, test) || (entry->Device && BootMenuDeviceDisabled(*entry)));
}

EFI_STATUS BootMenuLaunchEntry(UINTN n, BootMenuNumbering numbering) {
  HookInvoke(HOOK_BEFORE_BOOT_OPTION);
  if (gBootOptions.empty()) return EFI_NOT_FOUND;
  const auto entry = FindEntry(n, numbering);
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
  Ignore(WriteVariable(u"BootNowCount", kBootNowCountGuid, kVolatileBoot, BytesOf(count)));
  RETURN_IF_ERROR(VarCacheLoadAll(&gVarCacheStdDefaults));
  ScreenSetSize({kScreenMaxColumns, kScreenMaxRows});
  gBootMenuEntries.clear();
  for (UINT16 entry = 0; entry < count; ++entry) gBootMenuEntries.push_back({BootMenuGetEntryName(entry), entry});
  return EFI_SUCCESS;
}

UINT16 BootMenuDefaultEntry() {
  const std::vector<Entry> entries = ListEntries(BootMenuNumbering::Records);
  for (const BOOT_OPTION_RECORD* option : NumberedOptions(BootMenuNumbering::BootOrder)) {
    const auto entry = std::ranges::find(entries, option, &Entry::Option);
    if (entry != entries.end() && option->IsActive()) return entry - entries.begin();
  }
  return 0;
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
