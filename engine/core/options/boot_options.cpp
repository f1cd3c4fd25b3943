#include "engine/core/options/boot_options.h"

#include <algorithm>

#include "base/text.h"
#include "base/variables.h"
#include "engine/core/console_strings.h"
#include "engine/core/options/boot_menu_entries.h"
#include "engine/core/options/drive_names.h"
#include "engine/core/options/legacy_order.h"
#include "engine/core/options/option_family.h"
#include "engine/core/upper_layers.h"
#include "engine/core/variables/boot_flow_code.h"
#include "engine/core/variables/variable_cache.h"
#include "resources/strings.h"

std::vector<BOOT_OPTION_RECORD> gBootOptions;
std::vector<BOOT_OPTION_RECORD> gDriverOptions;
UINT16 gDisabledOrderMarker = 0xFFFF;
UINT16 gDriverOrderDisabledMarker = 0xFFFF;

namespace {

// Keeps gCurrentLegacyGroup on its option while the records move.
class LegacyGroupAnchor {
 public:
  LegacyGroupAnchor() {
    if (gCurrentLegacyGroup) mNumber = gCurrentLegacyGroup->Number;
  }
  ~LegacyGroupAnchor() { gCurrentLegacyGroup = mNumber ? BootOptionFind(*mNumber) : nullptr; }

 private:
  std::optional<UINT16> mNumber;
};

// False when the variable cannot be read. A damaged option is only left out.
bool AddOption(const OptionFamily& family, const std::u16string& variable) {
  const auto number = OptionVariableNumber(variable, family.Prefix);
  if (!number) return true;
  PoolBuffer stored;
  if (EFI_ERROR(ReadVariable(variable.c_str(), EFI_GLOBAL_VARIABLE, stored))) return false;
  auto option = LoadOptionParse(stored);
  if (!option) return true;
  option->Variable = variable;
  option->Number = *number;
  family.Options.push_back(std::move(*option));
  return true;
}

bool AddEveryOption() {
  bool allRead = true;
  for (VariableName variable; NextVariable(variable);) {
    if (variable.Guid != EFI_GLOBAL_VARIABLE) continue;
    allRead &= AddOption(kBootFamily, variable.Name);
    allRead &= AddOption(kDriverFamily, variable.Name);
    HotKeyListTake(variable);
  }
  return allRead;
}

void AddFirstBootOption() {
  const OptionOrder order = kBootFamily.CachedOrder();
  if (!order.empty()) AddOption(kBootFamily, kBootFamily.VariableOf(order.front()));
}

void AddDiskSize(BOOT_OPTION_RECORD& option) {
  const std::u16string size = DevicePathSizeText(option.Path);
  if (!size.empty()) option.Description = WithoutTrailingSpaces(option.Description) + size;
}

void ChooseMarker(const OptionFamily& family) {
  family.Marker = 0xFFFF;
  while (family.Marker != 0 && family.MayBeOption(family.Marker)) --family.Marker;
}

// A disabled option is not in the cached order: a marker holds its place.
void RemoveFromCachedOrder(const OptionFamily& family, UINT16 number) {
  OptionOrder order = family.CachedOrder();
  auto slot = std::ranges::find(order, number);
  if (slot == order.end()) slot = std::ranges::find(order, family.Marker);
  if (slot != order.end()) order.erase(slot);
  OrderMoveHiddenLast(family, order);
  family.CacheOrder(order);
}

EFI_STATUS CacheCounts(const OptionFamily& family) {
  RETURN_IF_ERROR(VarCacheWriteWord(family.CountIndex, family.Options.size()));
  return &family == &kBootFamily ? VarCacheWriteWord(SETUP_VAR_BOOT_MENU_COUNT, BootMenuCountEntries()) : EFI_SUCCESS;
}

void DeleteOption(const OptionFamily& family, UINT16 number, UINT16 confirmation) {
  const auto option = std::ranges::find(family.Options, number, &BOOT_OPTION_RECORD::Number);
  if (option == family.Options.end() || option->IsLegacy() || VarCacheView(family.OrderIndex).empty()) return;
  {
    const LegacyGroupAnchor anchor;
    family.Deleted.push_back(std::move(*option));
    family.Options.erase(option);
  }
  RemoveFromCachedOrder(family, number);
  UINT8 answer = 0;
  if (!EFI_ERROR(CacheCounts(family)))
    Ignore(gPostUi.ShowMessageBox(GetPostBoxString(kStrSuccess).c_str(), GetPostBoxString(confirmation).c_str(),
                                  MessageBoxType::Ok, &answer));
}

}  // namespace

void BootOptionsBuild() {
  const LegacyGroupAnchor anchor;
  const bool fastBoot = BootFlowReadCode() == BootFlowCode::FastBoot;
  for (const OptionFamily* family : {&kBootFamily, &kDriverFamily}) {
    family->Options.clear();
    family->Deleted.clear();
  }
  HotKeyListClear();
  bool allRead = false;
  if (fastBoot) {
    AddFirstBootOption();
  } else {
    allRead = AddEveryOption();
  }
  std::ranges::for_each(gBootOptions, AddDiskSize);
  for (const OptionFamily* family : {&kBootFamily, &kDriverFamily}) {
    family->RecordsComplete = allRead;
    family->OrderStored = false;
  }
  ChooseMarker(kBootFamily);
  ChooseMarker(kDriverFamily);
  if (fastBoot) return;
  BootOrderRebuild(allRead);
  DriverOrderRebuild(allRead);
}

void BootOptionCountsFillIn() {
  const auto fillIn = [](UINT32 index, UINT16 count) {
    // Only a lack of memory refuses it, and the forms then list no row, as before.
    if (VarCacheView(index).empty()) Ignore(VarCacheWriteFieldQuiet(index, 0, sizeof(count), &count));
  };
  // Incomplete records, as after a fast boot, published nothing and count too few.
  if (kBootFamily.RecordsComplete) {
    fillIn(SETUP_VAR_BOOT_OPTION_COUNT, gBootOptions.size());
    fillIn(SETUP_VAR_BOOT_MENU_COUNT, BootMenuCountEntries());
  }
  if (kDriverFamily.RecordsComplete) fillIn(SETUP_VAR_DRIVER_OPTION_COUNT, gDriverOptions.size());
}

BOOT_OPTION_RECORD* BootOptionFind(UINT16 number) { return kBootFamily.Find(number); }

std::u16string BootOptionGetName(const BOOT_OPTION_RECORD& option) {
  return option.IsLegacy() ? LegacyGroupDisplayName(option) : option.Description;
}

void BootOptionDelete(UINT16 number) { DeleteOption(kBootFamily, number, kStrBootOptionDeleted); }

void DriverOptionDelete(UINT16 number) { DeleteOption(kDriverFamily, number, kStrDriverOptionDeleted); }

void BootOptionsUndoDeletions() {
  const LegacyGroupAnchor anchor;
  for (const OptionFamily* family : {&kBootFamily, &kDriverFamily}) {
    for (BOOT_OPTION_RECORD& option : family->Deleted) family->Options.push_back(std::move(option));
    family->Deleted.clear();
  }
}
