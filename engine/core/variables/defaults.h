// The optimized, fail-safe and user default sets.
#pragma once

#include "engine/core/forms/records.h"
#include "engine/core/variables/board_setup.h"
#include "engine/core/variables/variable_cache.h"

constexpr EFI_GUID kDefaultStoreGuid = Guid("4599D26F-1A11-49B8-B91F-858745CFF824");  // StdDefaults, MfgDefaults
constexpr EFI_GUID kDefaultBootOrderGuid = Guid("45CF35F6-0D6E-4D04-856A-0370A5B16F53");
constexpr EFI_GUID kDefaultDriverOrderGuid = Guid("DE788BED-B6E2-4290-BDC8-2ABB65D62178");
constexpr EFI_GUID kDefaultLegacyDevOrderGuid = Guid("3C4EAD08-45AE-4315-8D15-A60EAA8CAF69");

// The bytes of SETUP_VAR_PASSWORDS that no default set may change.
constexpr size_t kPasswordFieldsSize = offsetof(SETUP_PASSWORD_DATA, Logo);

// The PlatformLang that discarding goes back to: the one at setup entry, or at the last save.
extern PoolBuffer gLanguageAtDefaultsLoad;

// Builds both built-in sets: the stored values, overlaid by the controls' defaults and then by the default stores.
EFI_STATUS DefaultsBuildCaches();
// DefaultsBuildCaches, and the default boot, driver and legacy orders.
EFI_STATUS DefaultsLoadBootOrders();

// Lays the defaults of a page's questions over both built-in sets.
void PageCopyDefaults(const SETUP_PAGE_RECORD& page);

// A set that is too large for one of the platform's variables fails to save, and the earlier one stays.
EFI_STATUS UserDefaultsSave();
void UserDefaultsApply();
