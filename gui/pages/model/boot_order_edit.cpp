#include "gui/pages/model/boot_order_edit.h"

#include <algorithm>

#include "engine/core/options/boot_options.h"
#include "engine/core/variables/variable_cache.h"

namespace {

std::vector<UINT16> gBootOrderEdit;

std::span<UINT16> CachedOrder() {
  const std::span<UINT8> bytes = VarCacheView(SETUP_VAR_BOOT_ORDER);
  return {reinterpret_cast<UINT16*>(bytes.data()), bytes.size() / sizeof(UINT16)};
}

bool IsListed(UINT16 number) {
  const BOOT_OPTION_RECORD* option = BootOptionFind(number);
  return option && !option->IsHidden();
}

}  // namespace

std::vector<UINT16> BootOrderListed() {
  std::vector<UINT16> listed;
  std::ranges::copy_if(CachedOrder(), std::back_inserter(listed), IsListed);
  // An edit counts only while it arranges the very options that there are.
  return std::ranges::is_permutation(listed, gBootOrderEdit) ? gBootOrderEdit : listed;
}

void BootOrderEditSet(std::span<const UINT16> listed) { gBootOrderEdit.assign(listed.begin(), listed.end()); }

void BootOrderEditDrop() { gBootOrderEdit.clear(); }

void SyBootOrderToCache() {
  const std::vector<UINT16> listed = BootOrderListed();
  auto next = listed.begin();
  for (UINT16& slot : CachedOrder()) {
    if (IsListed(slot)) slot = *next++;
  }
  BootOrderEditDrop();
}

EFI_STATUS BootOrderEditSave() {
  if (gBootOrderEdit.empty()) return EFI_SUCCESS;
  SyBootOrderToCache();
  return BootOrderSave();
}
