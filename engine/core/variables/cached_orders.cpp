#include "engine/core/variables/cached_orders.h"

#include <algorithm>

#include "engine/core/options/legacy_groups.h"
#include "engine/core/options/legacy_order.h"
#include "engine/core/options/option_family.h"

namespace {

const OptionFamily& FamilyOf(UINT32 index) { return index == SETUP_VAR_BOOT_ORDER ? kBootFamily : kDriverFamily; }

std::span<UINT16> SlotsOf(MutableBytes order) {
  return {reinterpret_cast<UINT16*>(order.data()), order.size() / sizeof(UINT16)};
}

void MarkDisabledDevices(MutableBytes order) {
  ByteWriter marked;
  for (LegacyGroup& group : LegacyGroups(order).Sound) {
    std::ranges::replace_if(group.Entries, std::not_fn(LegacyGroup::IsEnabled), gDisabledOrderMarker);
    group.AppendTo(marked);
  }
  CopyBytes(order, marked.View());
}

// The enabled options stay together at the front, and none is there twice.
void EditVisibleSlots(std::vector<UINT16>& slots, size_t position, UINT16 value, UINT16 marker) {
  const auto slot = slots.begin() + position;
  const auto holder = std::ranges::find(slots, value);
  if (*slot == value) return;
  if (value == marker) {
    slots.erase(slot);
    slots.push_back(marker);
  } else if (*slot != marker) {
    if (holder != slots.end()) *holder = *slot;
    *slot = value;
  } else if (const auto firstMarker = std::ranges::find(slots, marker); holder < firstMarker) {
    std::rotate(holder, holder + 1, firstMarker);
  } else {
    if (holder != slots.end()) *holder = marker;
    *firstMarker = value;
  }
}

// Until a rebuild stored the order (the records are incomplete, as when an option could not be read, or the write
// failed), it may lack an active option, and the save would clear that option's active bit. It goes where the rebuild
// puts it: behind the enabled ones.
void AddMissingActiveOptions(const OptionFamily& family) {
  if (family.OrderStored) return;
  OptionOrder order = family.CachedOrder();
  const auto isMissing = [&order](const BOOT_OPTION_RECORD& option) {
    return option.IsActive() && !option.IsHidden() && !OrderHolds(order, option.Number);
  };
  if (order.empty() || std::ranges::none_of(family.Options, isMissing)) return;
  auto enabledEnd = std::ranges::find_if(order, [&family](UINT16 number) {
    const BOOT_OPTION_RECORD* option = family.Find(number);
    return option && (!option->IsActive() || option->IsHidden());
  });
  for (const auto& option : family.Options) {
    if (isMissing(option)) enabledEnd = order.insert(enabledEnd, option.Number) + 1;
  }
  family.CacheOrder(order);
}

}  // namespace

void OrderMarkDisabled(UINT32 index) {
  if (index == SETUP_VAR_LEGACY_DEV_ORDER) return MarkDisabledDevices(VarCacheView(index));
  if (!VariableIsOrder(index)) return;
  const OptionFamily& family = FamilyOf(index);
  AddMissingActiveOptions(family);
  for (UINT16& number : SlotsOf(VarCacheView(index))) {
    const BOOT_OPTION_RECORD* option = family.Find(number);
    if (option && !option->IsActive() && !option->IsHidden()) number = family.Marker;
  }
}

void OrderFitToOptions(UINT32 index) {
  if (index != SETUP_VAR_BOOT_ORDER && index != SETUP_VAR_DRIVER_ORDER) return;
  const OptionFamily& family = FamilyOf(index);
  OptionOrder order;
  for (const UINT16 number : family.CachedOrder()) {
    if (number == family.Marker || (!OrderHolds(order, number) && family.MayBeOption(number))) order.push_back(number);
  }
  // The save stores the options that the order lacks behind it, inactive unless hidden.
  auto markers = std::ranges::count(order, family.Marker);
  for (const auto& option : family.Options) {
    if (!option.IsHidden() && !OrderHolds(order, option.Number) && markers-- <= 0) order.push_back(family.Marker);
  }
  for (const auto& option : family.Options) {
    if (option.IsHidden() && !OrderHolds(order, option.Number)) order.push_back(option.Number);
  }
  family.CacheOrder(order);
}

PoolBuffer OrderApplySlotEdit(UINT32 index, size_t offset, UINT16 value) {
  if (index == SETUP_VAR_LEGACY_DEV_ORDER) return LegacyOrderApplySlotEdit(value, offset);
  const OptionFamily& family = FamilyOf(index);
  const auto isVisible = [&](UINT16 number) { return !family.Find(number) || !family.Find(number)->IsHidden(); };
  PoolBuffer order = VarCacheGetCopy(index);
  // Incomplete records are no measure of the order: its other numbers may be options all the same.
  if (family.RecordsComplete) order.Truncate(family.Options.size() * sizeof(UINT16));

  std::vector<UINT16> visible;
  std::ranges::copy_if(SlotsOf(order), std::back_inserter(visible), isVisible);
  if (offset / sizeof(UINT16) >= visible.size() || !isVisible(value)) return {};
  EditVisibleSlots(visible, offset / sizeof(UINT16), value, family.Marker);
  auto edited = visible.begin();
  for (UINT16& number : SlotsOf(order)) {
    if (isVisible(number)) number = *edited++;
  }
  return order;
}
