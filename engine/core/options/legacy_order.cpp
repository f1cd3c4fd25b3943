#include "engine/core/options/legacy_order.h"

#include <algorithm>

#include "base/protocols.h"
#include "base/variables.h"
#include "engine/core/console_strings.h"
#include "engine/core/options/legacy_devices.h"
#include "engine/core/options/legacy_groups.h"
#include "engine/core/options/option_family.h"
#include "engine/core/variables/field_log.h"
#include "engine/core/variables/save.h"
#include "engine/core/variables/variable_cache.h"
#include "resources/strings.h"

BOOT_OPTION_RECORD* gCurrentLegacyGroup;

namespace {

constexpr CHAR16 kDisabledDevicesName[] = u"DisabledDevs";

// A new LegacyDevOrder, gathered whole before any option learns its place in it.
class GroupedOptions {
 public:
  void Add(BOOT_OPTION_RECORD& option, LegacyGroup group, UINTN storedOffset = 0) {
    mPairs.push_back({&option, std::move(group)});
    mStoredOffsets.push_back(storedOffset);
  }
  UINT16 Count() const { return mPairs.size(); }

  ByteWriter Image() const {
    ByteWriter image;
    for (const auto& [option, group] : mPairs) group.AppendTo(image);
    return image;
  }

  void AssignOffsets() const {
    UINTN offset = 0;
    for (const auto& [option, group] : mPairs) option->GroupOffset = std::exchange(offset, offset + group.Size());
  }

  // When the new order could not be stored, the options edit their groups where the old one holds them.
  void KeepStoredOffsets() const {
    for (size_t i = 0; i < mPairs.size(); ++i) mPairs[i].first->GroupOffset = mStoredOffsets[i];
  }

  void NameDevices(const BbsTable& table) const {
    for (const auto& [option, group] : mPairs) {
      option->Devices.clear();
      for (const UINT16 entry : group.Entries) {
        const UINT16 index = LegacyGroup::BbsIndex(entry);
        option->Devices.push_back({index, LegacyDeviceName(table, index)});
      }
    }
  }

  // Becomes the current value, in the form that the pages show.
  EFI_STATUS Cache() {
    for (auto& [option, group] : mPairs) {
      std::ranges::replace_if(group.Entries, std::not_fn(LegacyGroup::IsEnabled), gDisabledOrderMarker);
    }
    PoolBuffer shown = PoolBuffer::CopyOf(Image().View());
    if (!shown) return EFI_OUT_OF_RESOURCES;
    gVarCacheCurrent[SETUP_VAR_LEGACY_DEV_ORDER] = std::move(shown);
    VarCacheNoteWrite(SETUP_VAR_LEGACY_DEV_ORDER);
    AssignOffsets();
    return EFI_SUCCESS;
  }

 private:
  std::vector<std::pair<BOOT_OPTION_RECORD*, LegacyGroup>> mPairs;
  std::vector<UINTN> mStoredOffsets;
};

std::vector<BOOT_OPTION_RECORD*> GroupedOptionsInBootOrder() {
  std::vector<BOOT_OPTION_RECORD*> options;
  for (const UINT16 number : kBootFamily.StoredOrder()) {
    if (auto* option = BootOptionFind(number); option && !option->Devices.empty()) options.push_back(option);
  }
  return options;
}

bool HasTypeOf(const LegacyGroup& group, const BOOT_OPTION_RECORD& option) {
  return !group.Entries.empty() && group.Type == static_cast<UINT32>(option.LegacyType());
}

// An option may name its first device in a second path, to tell groups of one type apart.
bool LegacyGroupMatchesOption(const BOOT_OPTION_RECORD& option, const LegacyGroup& group, const BbsTable& table) {
  if (!HasTypeOf(group, option)) return false;
  const DevicePath device = table.PathOf(LegacyGroup::BbsIndex(group.Entries.front()));
  if (option.MorePaths.empty() || device.Empty()) return true;
  return DevicePath::Parse(option.MorePaths) == device || device.Get()->Type == group.Type;
}

bool LegacyDeviceIsDisabled(const DevicePath& device) {
  if (device.Empty()) return true;
  const PoolBuffer stored = ReadVariableToPool(kDisabledDevicesName, gBootManagerVarGuid);
  Bytes rest = stored;
  while (const auto path = DevicePath::Parse(rest)) {
    if (path == device) return true;
    rest = rest.subspan(path->View().size());
  }
  return false;
}

// The table is built anew at every boot, so a row stays disabled only while the same device sits in it.
void RefreshDisabledEntries(LegacyGroup& group, const BbsTable& table) {
  const bool network = group.Type == static_cast<UINT32>(BbsDeviceType::EmbeddedNetwork);
  for (UINT16& entry : group.Entries) {
    const UINT16 index = LegacyGroup::BbsIndex(entry);
    if (!LegacyGroup::IsEnabled(entry) && (network || !LegacyDeviceIsDisabled(table.PathOf(index)))) entry = index;
  }
  for (auto slot = group.Entries.begin(); slot != group.Entries.end(); ++slot) {
    const auto enabled = std::find_if(slot, group.Entries.end(), LegacyGroup::IsEnabled);
    if (enabled == group.Entries.end()) return;
    std::iter_swap(slot, enabled);
  }
}

EFI_STATUS MatchGroups(const BbsTable& table, GroupedOptions& matched) {
  UINT32 attributes = kStoredRuntime;
  const PoolBuffer stored = LegacyOrderReadStored(&attributes);
  const OptionOrder bootOrder = kBootFamily.StoredOrder();
  if (!stored || bootOrder.empty()) return EFI_SUCCESS;

  LegacyGroups free(stored);
  std::vector<UINTN> offsets;
  for (UINTN offset = 0; const LegacyGroup& group : free.Sound) {
    offsets.push_back(std::exchange(offset, offset + group.Size()));
  }
  OptionOrder kept;
  for (const UINT16 number : bootOrder) {
    BOOT_OPTION_RECORD* option = BootOptionFind(number);
    if (!option) continue;
    if (option->IsLegacy()) {
      const auto group = std::ranges::find_if(free.Sound, [&](const LegacyGroup& candidate) {
        return LegacyGroupMatchesOption(*option, candidate, table);
      });
      if (group == free.Sound.end() && free.Damaged) return EFI_VOLUME_CORRUPTED;
      if (group == free.Sound.end()) continue;
      RefreshDisabledEntries(*group, table);
      const auto offset = offsets.begin() + (group - free.Sound.begin());
      matched.Add(*option, std::move(*group), *offset);
      free.Sound.erase(group);
      offsets.erase(offset);
    }
    kept.push_back(number);
  }
  matched.AssignOffsets();
  matched.NameDevices(table);
  if (const EFI_STATUS status =
          WriteVariable(u"LegacyDevOrder", kLegacyDevOrderGuid, attributes, matched.Image().View());
      EFI_ERROR(status)) {
    // BootOrder, too, goes on agreeing with the groups that are stored.
    matched.KeepStoredOffsets();
    return status;
  }
  return kBootFamily.StoreOrder(kept);
}

struct Slot {
  LegacyGroup Group;
  UINTN Position;
};

std::optional<Slot> CurrentGroupSlot(Bytes order, UINTN offset) {
  if (!gCurrentLegacyGroup) return std::nullopt;
  auto group = LegacyGroup::At(order, gCurrentLegacyGroup->GroupOffset);
  const UINTN position = (offset - gCurrentLegacyGroup->GroupOffset - LegacyGroup::kHeaderSize) / sizeof(UINT16);
  if (!group || position >= group->Entries.size()) return std::nullopt;
  return Slot{std::move(*group), position};
}

void EditSlot(std::vector<UINT16>& entries, UINTN position, UINT16 value) {
  const auto slot = entries.begin() + position;
  const auto holder = std::ranges::find(entries, value);
  const auto firstDisabled = std::ranges::find_if_not(entries, LegacyGroup::IsEnabled);
  if (*slot == value) return;
  if (value == gDisabledOrderMarker) {
    *slot = value;
    std::rotate(slot, slot + 1, entries.end());
  } else if (LegacyGroup::IsEnabled(*slot)) {
    if (holder != entries.end()) *holder = *slot;
    *slot = value;
  } else if (holder == entries.end()) {
    *firstDisabled = value;
  } else if (holder < firstDisabled) {
    std::rotate(holder, holder + 1, firstDisabled);
  }
}

}  // namespace

void BootOptionSelectLegacyGroup(UINTN n) {
  for (BOOT_OPTION_RECORD& option : gBootOptions) {
    if (!option.IsLegacy() || option.IsHidden() || n-- != 0) continue;
    gCurrentLegacyGroup = &option;
    return;
  }
}

void LegacyGroupPublishSize() {
  // Only the forms read the count, and it is stored nowhere.
  if (gCurrentLegacyGroup) Ignore(VarCacheWriteWord(SETUP_VAR_LEGACY_GROUP_SIZE, gCurrentLegacyGroup->Devices.size()));
}

std::u16string LegacyGroupDisplayName(const BOOT_OPTION_RECORD& option) {
  const auto group = LegacyGroup::At(VarCacheGetCopyOrRead(SETUP_VAR_LEGACY_DEV_ORDER), option.GroupOffset);
  if (!group || group->Entries.empty()) return option.Description;
  if (!LegacyGroup::IsEnabled(group->Entries.front())) return GetPostBoxString(kStrDisabledInBbsOrder);
  const auto device = std::ranges::find(option.Devices, group->Entries.front(), &LEGACY_DEVICE_ROW::BbsIndex);
  return device != option.Devices.end() ? device->Name : option.Description;
}

EFI_STATUS LegacyOrderSync() {
  BbsTable table;
  RETURN_IF_ERROR(table.Read());
  GroupedOptions matched;
  RETURN_IF_ERROR(MatchGroups(table, matched));
  RETURN_IF_ERROR(WriteVariable(u"LegacyDev", kLegacyDevOrderGuid, kVolatileBoot, BytesOf(matched.Count())));
  return WriteVariable(u"LegacyGroup", kLegacyDevOrderGuid, kVolatileBoot, BytesOf(UINT16{0}));
}

PoolBuffer LegacyOrderApplySlotEdit(UINT16 value, UINTN offset) {
  PoolBuffer order = VarCacheGetCopy(SETUP_VAR_LEGACY_DEV_ORDER);
  auto slot = CurrentGroupSlot(order, offset);
  if (!slot) return {};
  EditSlot(slot->Group.Entries, slot->Position, value);
  CopyBytes(order.Span().subspan(gCurrentLegacyGroup->GroupOffset + LegacyGroup::kHeaderSize),
            ElementBytes(slot->Group.Entries));
  return order;
}

UINT16 LegacyOrderGetNeighbour(UINTN offset, bool up) {
  const auto slot = CurrentGroupSlot(VarCacheView(SETUP_VAR_LEGACY_DEV_ORDER), offset);
  if (!slot) return gDisabledOrderMarker;
  const std::vector<UINT16>& entries = slot->Group.Entries;
  const UINT16 own = entries[slot->Position];
  const UINTN neighbour = up ? slot->Position - 1 : slot->Position + 1;
  const bool movable = neighbour < entries.size() && LegacyGroup::IsEnabled(own);
  return movable && LegacyGroup::IsEnabled(entries[neighbour]) ? entries[neighbour] : own;
}

EFI_STATUS LegacyOrderMergeDefaults(Bytes defaults) {
  RETURN_IF_ERROR(BbsTable().Read());
  const LegacyGroups groups(defaults);
  GroupedOptions merged;
  for (BOOT_OPTION_RECORD* option : GroupedOptionsInBootOrder()) {
    const auto standard = std::ranges::find_if(groups.Sound, [option](const LegacyGroup& group) {
      return HasTypeOf(group, *option) && group.Enables(option->Devices.front().BbsIndex);
    });
    const bool found = standard != groups.Sound.end();
    // An option that the defaults do not know keeps its group: without one it would edit its neighbour's.
    const auto current = LegacyGroup::At(VarCacheView(SETUP_VAR_LEGACY_DEV_ORDER), option->GroupOffset);
    if (!current || (!found && groups.Damaged)) return EFI_VOLUME_CORRUPTED;
    merged.Add(*option, found && standard->Size() == current->Size() ? *standard : *current);
  }
  if (merged.Count() == 0) return EFI_SUCCESS;
  const bool changed = !SameBytes(LegacyOrderReadStored(), merged.Image().View());
  RETURN_IF_ERROR(merged.Cache());
  if (changed) AnnounceProtocolGuid(gBootOrderChangedSignalGuid);
  return EFI_SUCCESS;
}

EFI_STATUS LegacyOrderSave() {
  BbsTable table;
  if (EFI_ERROR(table.Read())) return EFI_SUCCESS;
  GroupedOptions saved;
  ByteWriter disabledPaths;
  for (BOOT_OPTION_RECORD* option : GroupedOptionsInBootOrder()) {
    auto group = LegacyGroup::At(VarCacheView(SETUP_VAR_LEGACY_DEV_ORDER), option->GroupOffset);
    if (!group) return EFI_VOLUME_CORRUPTED;
    std::erase_if(group->Entries, std::not_fn(LegacyGroup::IsEnabled));
    for (const LEGACY_DEVICE_ROW& device : option->Devices) {
      if (group->Enables(device.BbsIndex)) continue;
      group->Entries.push_back(device.BbsIndex | LegacyGroup::kDisabled);
      if (const DevicePath path = table.PathOf(device.BbsIndex); !path.Empty()) disabledPaths.Append(path.View());
    }
    saved.Add(*option, std::move(*group));
  }
  if (saved.Count() == 0) return EFI_SUCCESS;

  const ByteWriter image = saved.Image();
  UINT32 attributes = kStoredRuntime;
  if (!SameBytes(LegacyOrderReadStored(&attributes), image.View())) AnnounceProtocolGuid(gBootOrderChangedSignalGuid);
  RETURN_IF_ERROR(WriteVariable(u"LegacyDevOrder", kLegacyDevOrderGuid, attributes, image.View()));
  RETURN_IF_ERROR(saved.Cache());
  if (disabledPaths.Size() == 0) return DeleteVariable(kDisabledDevicesName, gBootManagerVarGuid);
  return WriteVariable(kDisabledDevicesName, gBootManagerVarGuid, kStoredBoot, disabledPaths.View());
}
