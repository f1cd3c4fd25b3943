#include "engine/core/options/option_family.h"

#include <algorithm>

#include "base/format.h"
#include "base/protocols.h"
#include "base/variables.h"
#include "engine/core/options/boot_menu_entries.h"
#include "engine/core/options/legacy_order.h"
#include "engine/core/variables/field_log.h"
#include "engine/core/variables/save.h"
#include "engine/core/variables/variable_cache.h"

namespace {

std::vector<BOOT_OPTION_RECORD> gDeletedBootOptions;
std::vector<BOOT_OPTION_RECORD> gDeletedDriverOptions;
bool gBootRecordsComplete;
bool gDriverRecordsComplete;
bool gBootOrderStored;
bool gDriverOrderStored;

OptionOrder ParseOrder(Bytes stored) {
  OptionOrder order(stored.size() / sizeof(UINT16));
  ByteReader reader(stored);
  for (UINT16& number : order) number = reader.LittleEndian16();
  return order;
}

void AppendOnce(OptionOrder& order, UINT16 number) {
  if (!OrderHolds(order, number)) order.push_back(number);
}

void Rebuild(const OptionFamily& family, bool allRead) {
  PoolBuffer stored;
  UINT32 attributes = 0;
  const EFI_STATUS status = ReadVariable(family.OrderName, EFI_GLOBAL_VARIABLE, stored, &attributes);
  OptionOrder order;
  for (const UINT16 number : ParseOrder(stored)) {
    if (const auto* option = family.Find(number); option && option->IsActive()) AppendOnce(order, number);
  }
  for (const auto& option : family.Options) {
    if (option.IsActive()) AppendOnce(order, option.Number);
  }
  for (const auto& option : family.Options) AppendOnce(order, option.Number);
  OrderMoveHiddenLast(family, order);
  // An order that is stored as it is needs no write, nor an empty one that is not stored at all.
  const bool stays =
      (status == EFI_NOT_FOUND && order.empty()) ||
      (!EFI_ERROR(status) && attributes == kStoredRuntime && std::ranges::equal(stored, ElementBytes(order)));
  // What could not be read this once must not lose its place for good.
  family.OrderStored =
      allRead && (!EFI_ERROR(status) || status == EFI_NOT_FOUND) && (stays || !EFI_ERROR(family.StoreOrder(order)));
  family.CacheOrder(order);
}

void PublishCount(const CHAR16* name, const EFI_GUID& guid, UINT16 count) {
  WriteMarker(name, guid, kVolatileBoot, BytesOf(count));
}

EFI_STATUS StoreAttributes(const BOOT_OPTION_RECORD& option) {
  PoolBuffer stored;
  const EFI_STATUS status = ReadVariable(option.Variable.c_str(), EFI_GLOBAL_VARIABLE, stored);
  if (EFI_ERROR(status) && status != EFI_NOT_FOUND) return status;
  if (stored.size() < sizeof(option.Attributes)) return EFI_SUCCESS;  // its owner has taken it away
  CopyBytes(stored, BytesOf(option.Attributes));
  return WriteVariable(option.Variable.c_str(), EFI_GLOBAL_VARIABLE, kStoredRuntime, stored);
}

// The edited order with the disabled options in the places of their markers.
OptionOrder ResolveMarkers(const OptionFamily& family, const OptionOrder& edited) {
  const auto isDisabled = [](const BOOT_OPTION_RECORD& option) { return !option.IsActive() && !option.IsHidden(); };
  const auto isKept = [&family](UINT16 number) {
    return std::ranges::count(family.Deleted, number, &BOOT_OPTION_RECORD::Number) == 0 && family.MayBeOption(number);
  };
  OptionOrder order;
  auto next = family.Options.begin();
  for (const UINT16 number : edited) {
    if (number != family.Marker) {
      if (isKept(number)) AppendOnce(order, number);
      continue;
    }
    next = std::find_if(next, family.Options.end(), isDisabled);
    if (next != family.Options.end()) AppendOnce(order, (next++)->Number);
  }
  // A default order may be older than some of the options.
  for (const auto& option : family.Options) AppendOnce(order, option.Number);
  // And the cached order may lack an option that could not be read.
  if (!family.RecordsComplete) {
    for (const UINT16 number : family.StoredOrder()) {
      if (isKept(number)) AppendOnce(order, number);
    }
  }
  return order;
}

EFI_STATUS Save(const OptionFamily& family, const EFI_GUID* changeSignal) {
  const OptionOrder edited = family.CachedOrder();
  if (edited.empty() && family.Deleted.empty()) return EFI_SUCCESS;

  EFI_STATUS result = EFI_SUCCESS;
  const auto succeeded = [&result](EFI_STATUS status) {
    if (!EFI_ERROR(result)) result = status;
    return !EFI_ERROR(status);
  };
  std::vector<UINT32> stored;
  for (BOOT_OPTION_RECORD& option : family.Options) {
    stored.push_back(option.Attributes);
    if (!option.IsHidden()) {
      option.Attributes &= ~BOOT_OPTION_RECORD::kActive;
      if (OrderHolds(edited, option.Number)) option.Attributes |= BOOT_OPTION_RECORD::kActive;
    }
  }
  const OptionOrder order = ResolveMarkers(family, edited);
  for (size_t i = 0; i < family.Options.size(); ++i) {
    // A record must go on saying what is stored, or a discard and a later save would store this edit after all.
    if (!succeeded(StoreAttributes(family.Options[i]))) family.Options[i].Attributes = stored[i];
  }
  if (changeSignal && order != family.StoredOrder()) AnnounceProtocolGuid(*changeSignal);
  succeeded(family.StoreOrder(order));
  std::erase_if(family.Deleted, [&](const BOOT_OPTION_RECORD& option) {
    return succeeded(DeleteVariable(option.Variable.c_str(), EFI_GLOBAL_VARIABLE));
  });
  return result;
}

}  // namespace

const OptionFamily kBootFamily{u"Boot",         u"BootOrder",        SETUP_VAR_BOOT_ORDER, SETUP_VAR_BOOT_OPTION_COUNT,
                               gBootOptions,    gDeletedBootOptions, gDisabledOrderMarker, gBootRecordsComplete,
                               gBootOrderStored};
const OptionFamily kDriverFamily{
    u"Driver",         u"DriverOrder",        SETUP_VAR_DRIVER_ORDER,     SETUP_VAR_DRIVER_OPTION_COUNT,
    gDriverOptions,    gDeletedDriverOptions, gDriverOrderDisabledMarker, gDriverRecordsComplete,
    gDriverOrderStored};

BOOT_OPTION_RECORD* OptionFamily::Find(UINT16 number) const {
  const auto option = std::ranges::find(Options, number, &BOOT_OPTION_RECORD::Number);
  return option != Options.end() ? &*option : nullptr;
}

bool OptionFamily::MayBeOption(UINT16 number) const {
  if (Find(number)) return true;
  if (RecordsComplete) return false;
  PoolBuffer stored;
  return ReadVariable(VariableOf(number).c_str(), EFI_GLOBAL_VARIABLE, stored) != EFI_NOT_FOUND;
}

std::u16string OptionFamily::VariableOf(UINT16 number) const { return FormatWideString(u"%s%04X", Prefix, number); }

OptionOrder OptionFamily::StoredOrder() const { return ParseOrder(ReadVariableToPool(OrderName, EFI_GLOBAL_VARIABLE)); }

OptionOrder OptionFamily::CachedOrder() const {
  return OrderIndex < gVarCacheCurrent.size() ? ParseOrder(VarCacheView(OrderIndex)) : StoredOrder();
}

EFI_STATUS OptionFamily::StoreOrder(const OptionOrder& order) const {
  if (order.empty()) return DeleteVariable(OrderName, EFI_GLOBAL_VARIABLE);
  return WriteVariable(OrderName, EFI_GLOBAL_VARIABLE, kStoredRuntime, ElementBytes(order));
}

void OptionFamily::CacheOrder(const OptionOrder& order) const {
  if (OrderIndex >= gVarCacheCurrent.size()) return;
  gVarCacheCurrent[OrderIndex] = PoolBuffer::CopyOf(ElementBytes(order));
  VarCacheNoteWrite(OrderIndex);
}

bool OrderHolds(const OptionOrder& order, UINT16 number) { return std::ranges::find(order, number) != order.end(); }

void OrderMoveHiddenLast(const OptionFamily& family, OptionOrder& order) {
  const auto isVisible = [&family](UINT16 number) {
    const auto* option = family.Find(number);
    return !option || !option->IsHidden();
  };
  for (auto slot = order.begin(); slot != order.end(); ++slot) {
    const auto visible = std::find_if(slot, order.end(), isVisible);
    if (visible == order.end()) return;
    std::iter_swap(slot, visible);
  }
}

void BootOrderRebuild(bool allRead) {
  Rebuild(kBootFamily, allRead);
  // Nobody waits on the outcome while options are enumerated, and what the cache reloads is what the options know.
  Ignore(LegacyOrderSync());
  VarCacheReload(SETUP_VAR_BOOT_ORDER);
  VarCacheReload(SETUP_VAR_LEGACY_DEV_ORDER);
  PublishCount(u"BootManager", gBootManagerVarGuid, gBootOptions.size());
  PublishCount(u"BootNowCount", kBootNowCountGuid, BootMenuCountEntries());
}

void DriverOrderRebuild(bool allRead) {
  Rebuild(kDriverFamily, allRead);
  PublishCount(u"DriverManager", kDriverManagerGuid, gDriverOptions.size());
}

EFI_STATUS BootOrderSave() { return Save(kBootFamily, &gBootOrderChangedSignalGuid); }

EFI_STATUS DriverOrderSave() { return Save(kDriverFamily, nullptr); }
