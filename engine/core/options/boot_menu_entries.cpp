#include "engine/core/options/boot_menu_entries.h"

#include <algorithm>

#include "engine/core/options/legacy_groups.h"
#include "engine/core/options/option_family.h"
#include "engine/core/variables/variable_cache.h"

namespace {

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
std::vector<BOOT_MENU_SOURCE> ListEntries(BootMenuNumbering numbering) {
  std::vector<BOOT_MENU_SOURCE> entries;
  for (const BOOT_OPTION_RECORD* option : NumberedOptions(numbering)) {
    if (!option->IsLegacy()) entries.push_back({option, nullptr});
    for (const LEGACY_DEVICE_ROW& device : option->Devices) entries.push_back({option, &device});
  }
  return entries;
}

bool BootMenuOptionDisabled(const BOOT_OPTION_RECORD& option, BootMenuTest test) {
  return test == BootMenuTest::ActiveBit ? !option.IsActive() : !OrderHolds(kBootFamily.CachedOrder(), option.Number);
}

// By the device's index and not its position: the user may have moved it since the rows were made.
bool BootMenuDeviceDisabled(const BOOT_MENU_SOURCE& entry) {
  const auto group = LegacyGroup::At(VarCacheGetCopyOrRead(SETUP_VAR_LEGACY_DEV_ORDER), entry.Option->GroupOffset);
  return !group || !group->Enables(entry.Device->BbsIndex);
}

}  // namespace

std::optional<BOOT_MENU_SOURCE> BootMenuFindEntry(UINTN n, BootMenuNumbering numbering) {
  const std::vector<BOOT_MENU_SOURCE> entries = ListEntries(numbering);
  return n < entries.size() ? std::optional(entries[n]) : std::nullopt;
}

UINT16 BootMenuCountEntries() { return ListEntries(BootMenuNumbering::Records).size(); }

std::optional<std::u16string> BootMenuGetEntryName(UINTN n, BootMenuNumbering numbering) {
  const auto entry = BootMenuFindEntry(n, numbering);
  if (!entry || entry->Option->IsHidden()) return std::nullopt;
  return entry->Device ? entry->Device->Name : entry->Option->Description;
}

bool BootMenuSetEntryState(UINTN n, BootMenuTest test, BootMenuNumbering numbering) {
  const auto entry = BootMenuFindEntry(n, numbering);
  return entry && (BootMenuOptionDisabled(*entry->Option, test) || (entry->Device && BootMenuDeviceDisabled(*entry)));
}

UINT16 BootMenuDefaultEntry() {
  const std::vector<BOOT_MENU_SOURCE> entries = ListEntries(BootMenuNumbering::Records);
  for (const BOOT_OPTION_RECORD* option : NumberedOptions(BootMenuNumbering::BootOrder)) {
    const auto entry = std::ranges::find(entries, option, &BOOT_MENU_SOURCE::Option);
    if (entry != entries.end() && option->IsActive()) return entry - entries.begin();
  }
  return 0;
}
