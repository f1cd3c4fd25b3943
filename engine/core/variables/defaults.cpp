#include "engine/core/variables/defaults.h"

#include "base/variables.h"
#include "engine/core/forms/callbacks.h"
#include "engine/core/forms/setup_database.h"
#include "engine/core/hooks.h"
#include "engine/core/options/legacy_devices.h"
#include "engine/core/options/legacy_groups.h"
#include "engine/core/variables/nvar_store.h"

PoolBuffer gLanguageAtDefaultsLoad;

namespace {

bool GivesDefaults(const SETUP_CONTROL_RECORD& control) {
  return control.HasValue() && !control.StandardDefault.empty() && control.Variable != SETUP_VAR_LANGUAGE &&
         control.Variable != SETUP_VAR_BOOT_ORDER && control.Variable != SETUP_VAR_LEGACY_DEV_ORDER;
}

void CopyDefault(VariableCache& cache, const SETUP_CONTROL_RECORD& control, Bytes value) {
  if (control.Variable >= cache.size()) return;
  // A variable that storage does not have yet starts out at its full size.
  VARIABLE_CACHE_ENTRY& entry = cache[control.Variable];
  if (entry.empty()) entry = PoolBuffer::Allocate(gSetupVariableList[control.Variable].Size);
  // Only a lack of memory refuses it, and loading defaults then leaves the field as it is.
  Ignore(VarCacheCopyIn(cache, control.Variable, control.Offset,
                        value.first(std::min<size_t>(value.size(), control.Width))));
}

void DefaultsApplyStore(const CHAR16* storeName, VariableCache& cache) {
  const PoolBuffer image = ReadVariableToPool(storeName, kDefaultStoreGuid);
  const NvarStore store(image);
  for (UINT32 index = 0; index < cache.size(); ++index) {
    const SETUP_VARIABLE_RECORD& variable = gSetupVariableList[index];
    const auto value = store.Find(variable.Name, variable.VendorGuid);
    const size_t kept = index == SETUP_VAR_PASSWORDS ? kPasswordFieldsSize : 0;
    // As in CopyDefault, only a lack of memory refuses it.
    if (value && value->size() > kept) Ignore(VarCacheCopyIn(cache, index, kept, value->subspan(kept)));
  }
}

bool LegacyGroupIsUsb(const BbsTable& table, const LegacyGroup& group) {
  if (group.Entries.empty()) return false;
  const DevicePath path = table.PathOf(LegacyGroup::BbsIndex(group.Entries.front()));
  return std::ranges::any_of(std::array{MSG_USB_DP, MSG_USB_CLASS_DP, MSG_USB_WWID_DP},
                             [&](UINT8 subType) { return path.Find(MESSAGING_DEVICE_PATH, subType).has_value(); });
}

// The default groups, in the places that the stored order gives them; the legacy options know their groups by place.
PoolBuffer DefaultLegacyDevOrderRebuild(Bytes defaults) {
  BbsTable table;
  PoolBuffer stored = LegacyOrderReadStored();
  const LegacyGroups defaultGroups(defaults);
  if (defaults.empty() || stored.size() != defaults.size() || defaultGroups.Damaged || EFI_ERROR(table.Read()))
    return {};

  ByteWriter rebuilt;
  for (const LegacyGroup& group : LegacyGroups(stored).Sound) {
    const auto match = std::ranges::find_if(defaultGroups.Sound, [&](const LegacyGroup& candidate) {
      const bool isHardDisk = group.Type == static_cast<UINT32>(BbsDeviceType::HardDisk);
      return candidate.Type == group.Type &&
             (!isHardDisk || LegacyGroupIsUsb(table, candidate) == LegacyGroupIsUsb(table, group));
    });
    if (match != defaultGroups.Sound.end()) match->AppendTo(rebuilt);
  }
  if (rebuilt.Size() == stored.size()) CopyBytes(stored, rebuilt.View());
  return stored;
}

void SetDefaultOrder(UINT32 index, PoolBuffer order) {
  if (index >= gVarCacheStdDefaults.size()) return;
  gVarCacheStdDefaults[index] = std::move(order);
  gVarCacheMfgDefaults[index] = {};
}

EFI_STATUS CompletePasswordVariable() {
  PoolBuffer stored;
  RETURN_IF_ERROR(VariableRead(SETUP_VAR_PASSWORDS, stored));
  if (stored.size() >= sizeof(SETUP_PASSWORD_DATA)) return EFI_SUCCESS;
  SETUP_PASSWORD_DATA passwords{};
  CopyBytes(MutableBytesOf(passwords), VarCacheView(SETUP_VAR_PASSWORDS));
  RETURN_IF_ERROR(VariableWriteByIndex(SETUP_VAR_PASSWORDS, BytesOf(passwords)));
  VarCacheRefreshEntry(gVarCacheStdDefaults, SETUP_VAR_PASSWORDS);
  VarCacheRefreshEntry(gVarCacheMfgDefaults, SETUP_VAR_PASSWORDS);
  return EFI_SUCCESS;
}

EFI_STATUS ReloadEverything() {
  RETURN_IF_ERROR(SetupDatabaseBuild());
  SetupInvokeAllCallbacks(CallbackRequest::FormOpen);
  RETURN_IF_ERROR(DefaultsLoadBootOrders());
  RETURN_IF_ERROR(VarCacheLoadAll(&gVarCacheStdDefaults));
  SetupInvokeAllCallbacks(CallbackRequest::Retrieve);
  return CompletePasswordVariable();
}

}  // namespace

EFI_STATUS DefaultsBuildCaches() {
  RETURN_IF_ERROR(VarCacheReadStorage(gVarCacheStdDefaults));
  RETURN_IF_ERROR(VarCacheClone(gVarCacheStdDefaults, gVarCacheMfgDefaults));
  for (const auto& page : gSetupPageList) {
    if (page->Handle) PageCopyDefaults(*page);
  }
  DefaultsApplyStore(u"StdDefaults", gVarCacheStdDefaults);
  DefaultsApplyStore(u"MfgDefaults", gVarCacheMfgDefaults);
  return EFI_SUCCESS;
}

EFI_STATUS DefaultsLoadBootOrders() {
  RETURN_IF_ERROR(DefaultsBuildCaches());
  gLanguageAtDefaultsLoad = VariableReadByIndex(SETUP_VAR_LANGUAGE);
  SetDefaultOrder(SETUP_VAR_BOOT_ORDER, ReadVariableToPool(u"DefaultBootOrder", kDefaultBootOrderGuid));
  SetDefaultOrder(SETUP_VAR_DRIVER_ORDER, ReadVariableToPool(u"DefaultDriverOrder", kDefaultDriverOrderGuid));
  SetDefaultOrder(SETUP_VAR_LEGACY_DEV_ORDER, DefaultLegacyDevOrderRebuild(ReadVariableToPool(
                                                  u"DefaultLegacyDevOrder", kDefaultLegacyDevOrderGuid)));
  HookInvoke(HOOK_DEFAULT_BOOT_ORDER_LOADED);
  return EFI_SUCCESS;
}

void PageCopyDefaults(const SETUP_PAGE_RECORD& page) {
  for (const SETUP_CONTROL_RECORD* control : page.Controls) {
    if (!GivesDefaults(*control)) continue;
    CopyDefault(gVarCacheMfgDefaults, *control, control->ManufacturingDefault);
    CopyDefault(gVarCacheStdDefaults, *control, control->StandardDefault);
  }
}

EFI_STATUS SetupDataReload() {
  const EFI_STATUS status = ReloadEverything();
  VarCacheFreeSnapshot();
  return status;
}
