/*
 * Defines the variables behind the setup forms and produces two things from them: the tables that
 * the setup driver reads, and the bytes of the variables that a new board starts with. A
 * variable's index fixes its store id, and the encoded forms refer to stores by that id, so
 * indices, stores and forms have to agree. DescribeSetupData turns ids back into indices and
 * attaches flags and special controls. InitialVariables lays the questions' defaults over the base
 * values from Settings and writes the rows.
 */
#include "board/menus/variables.h"

#include "base/variables.h"
#include "board/setup/stored_settings.h"
#include "engine/boot/secure_boot_keys.h"
#include "engine/core/options/legacy_order.h"
#include "engine/core/variables/defaults.h"
#include "engine/core/variables/variable_index.h"
#include "engine/text/security/hdd_security_page.h"
#include "engine/text/security/password_gates.h"

namespace board::menus {
namespace {

using tools::Blob;
using tools::Pack;

// A store's id is its variable's index, plus one.
VarStore Variable(UINT32 index, const CHAR16* name, const EFI_GUID& guid, size_t size, UINT32 attributes) {
  // The shift by one keeps index 0 from getting id 0, which in HII forms means that a question has
  // no store. Tuning, index 31, thus has id 32. Ids and sizes are cut to 16 bits.
  return {static_cast<UINT16>(index + 1), name, guid, static_cast<UINT16>(size), IfrOp::VarStoreEfi, attributes};
}

// The default size is that of one UINT16. It fits a single number or count, and it is also used
// where the real variable may be longer and just its first two bytes matter here.
VarStore Stored(UINT32 index, const CHAR16* name, const EFI_GUID& guid, size_t size = sizeof(UINT16)) {
  return Variable(index, name, guid, size, kStoredRuntime);
}

// For values that last until the next reset and are not visible to the running system.
VarStore Volatile(UINT32 index, const CHAR16* name, const EFI_GUID& guid, size_t size = sizeof(UINT16)) {
  return Variable(index, name, guid, size, kVolatileBoot);
}

// The board's own use of the indices that have no fixed role. Changes to those up to 30 do not count as edits.
enum : UINT32 {
  kIndexLanguages = 14,
  kIndexExitAction = 17,
  kIndexShell = 19,
  // Used for the table entry alone: the flag's store has a fixed id that does not follow from this
  // index.
  kIndexSaveFlag = 20,
  kIndexHealthDrivers = 26,
  // Counts on from 26, so this is 27 and the access level is 28, still within the range whose
  // changes are not edits.
  kIndexHealthControllers,
  kIndexAccessLevel,
  // The first index past 30, so changes from here on count as edits. The names below run on to 39;
  // inserting one in the middle would shift the indices and store ids after it.
  kIndexTuning = 31,
  kIndexDevices,
  kIndexFans,
  kIndexFanPresets,
  kIndexNetworkStack,
  kIndexSecureBoot,
  kIndexSecureBootState,
  kIndexSetupMode,
  kIndexSecureBootKeys,
};

}  // namespace

// clang-format off
const VarStore gSetup = Stored(SETUP_VAR_BOARD, kBoardSetupName, kBoardSetupGuid, sizeof(BOARD_SETUP_DATA));
const VarStore gTuning = Stored(kIndexTuning, kTuningName, kTuningGuid, sizeof(TuningSettings));
const VarStore gDevices = Stored(kIndexDevices, kDeviceSettingsName, kBoardSetupGuid, sizeof(DeviceSettings));
const VarStore gFans = Stored(kIndexFans, kFanSettingsName, kBoardSetupGuid, sizeof(FAN_SETTINGS_DATA));
const VarStore gPasswords = Stored(SETUP_VAR_PASSWORDS, kPasswordDataName, kPasswordDataGuid, sizeof(SETUP_PASSWORD_DATA));
const VarStore gTimeout = Stored(SETUP_VAR_TIMEOUT, kTimeoutName, kTimeoutGuid);
// PlatformLang is an ASCII language code, so the two bytes cover just the "en" of a value such as
// "en-US".
const VarStore gLanguage = Stored(SETUP_VAR_LANGUAGE, u"PlatformLang", EFI_GLOBAL_VARIABLE);
const VarStore gNetworkStack = Stored(kIndexNetworkStack, u"NetworkStackVar", Guid("D1405D16-7AFC-4695-BB12-41459D3695A2"), 8);
const VarStore gSecureBoot = Stored(kIndexSecureBoot, u"SecureBootSetup", SetupFormSetGuid, 1);
// The firmware's own, which setup only shows.
const VarStore gSecureBootState = Variable(kIndexSecureBootState, u"SecureBoot", EFI_GLOBAL_VARIABLE, 1, kVolatileRuntime);
const VarStore gSetupMode = Variable(kIndexSetupMode, u"SetupMode", EFI_GLOBAL_VARIABLE, 1, kVolatileRuntime);
const VarStore gSecureBootKeys = Volatile(kIndexSecureBootKeys, u"SecureVarPresent", SetupFormSetGuid, sizeof(SECURE_VAR_PRESENT));
// BootOrder is an array of UINT16 numbers; the store covers its first entry only.
const VarStore gBootOrder = Stored(SETUP_VAR_BOOT_ORDER, u"BootOrder", EFI_GLOBAL_VARIABLE);
const VarStore gDriverOrder = Stored(SETUP_VAR_DRIVER_ORDER, u"DriverOrder", EFI_GLOBAL_VARIABLE);
const VarStore gLegacyOrder = Stored(SETUP_VAR_LEGACY_DEV_ORDER, u"LegacyDevOrder", kLegacyDevOrderGuid);
const VarStore gDriveSecurity = Volatile(SETUP_VAR_HDD_SECURITY, kHddSecurityVariableName, kHddSecurityVariableGuid, sizeof(HDD_SECURITY_PAGE_DATA));
const VarStore gAccessLevel = Volatile(kIndexAccessLevel, u"SystemAccess", kSystemAccessGuid, 1);

const VarStore gLanguages = Volatile(kIndexLanguages, u"PlatformLangCodes", EFI_GLOBAL_VARIABLE);
const VarStore gBootOptionCount = Volatile(SETUP_VAR_BOOT_OPTION_COUNT, u"BootManager", gBootManagerVarGuid);
const VarStore gBootMenuCount = Volatile(SETUP_VAR_BOOT_MENU_COUNT, u"BootNowCount", Guid("052E6EB0-F240-42C5-8309-45874545C6B4"));
const VarStore gDriverOptionCount = Volatile(SETUP_VAR_DRIVER_OPTION_COUNT, u"DriverManager", Guid("C0B4FB05-15E5-4588-9FE9-B3D39C067715"));
const VarStore gLegacyGroupCount = Volatile(SETUP_VAR_LEGACY_GROUP_COUNT, u"LegacyDev", kLegacyDevOrderGuid);
const VarStore gLegacyDeviceCount = Volatile(SETUP_VAR_LEGACY_GROUP_SIZE, u"LegacyGroup", kLegacyDevOrderGuid);
const VarStore gFormSetCount = Volatile(SETUP_VAR_DYNAMIC_PAGE_COUNT, u"DynamicPageCount", Guid("B63BF800-F267-4F55-9217-E97FB3B69846"), 8);
const VarStore gHealthDriverCount = Volatile(kIndexHealthDrivers, kHealthDriverCountName, kHealthDriverCountGuid);
const VarStore gHealthControllerCount = Volatile(kIndexHealthControllers, u"DrvHealthCtrlCnt", Guid("58279C2D-FB19-466E-B42E-CD437016DC25"), 8);
const VarStore gExitAction = Volatile(kIndexExitAction, u"ExitAction", Guid("71C4E09A-6B2D-4F53-8E17-A9D30B5C42F6"));
const VarStore gShell = Volatile(kIndexShell, u"LaunchShell", Guid("B85A2E67-0F94-4C1B-97D2-3E6C1A8F50D4"));

namespace {

// Not declared in the header: other code meets it only through AllStores and the rows of
// InitialVariables.
const VarStore gFanPresets = Stored(kIndexFanPresets, kFanPresetsName, kBoardSetupGuid, sizeof(FAN_PRESETS_DATA));
// Made with Variable directly, because its attributes differ from those that Stored and Volatile
// give.
const VarStore gUserDefaults = Variable(SETUP_VAR_USER_DEFAULTS, u"UserDefaults", Guid("4A9D63F0-C8E2-47B5-B03A-D6175E2C98A1"), 2, kStoredBoot);
// Written out by hand because its id is a fixed constant and not an index plus one.
// DescribeSetupData has to treat it separately for the same reason.
const VarStore gSaveFlag = {VARSTORE_ID_SAVE_FLAG, u"SaveNeedsReset", SetupFormSetGuid, 2, IfrOp::VarStoreEfi, kVolatileBoot};
// clang-format on

// The board creates these; their questions' defaults are laid over what is given here.
std::vector<std::pair<VarStore, Blob>> Settings() {
  // Starts from zeros, so a field that is neither set here nor given a default by a question ends
  // up as 0.
  BOARD_SETUP_DATA setup{};
  setup.CsmSupport = kCsmDisabled;
  setup.TpmAbsent = 1;

  FAN_PRESETS_DATA presets{.TurboOffsets = {{0, 10, 10, 5, 0}, {0, 10, 10, 5, 0}},
                           .SilentOffsets = {{10, 10, 5, 0, 0}, {10, 10, 5, 0, 0}}};
  // Gives each fan the same standard curves; the offsets above have a row of their own for each
  // fan.
  for (auto& fan : presets.Standard) {
    fan.Dc = {{20, 50, 70, 75, 100}, {51, 115, 255, 255}};
    fan.Pwm = {{30, 70, 75, 80, 100}, {153, 255, 255, 255}};
  }

  // An empty blob means that there is no base value: ApplyDefaults fills it with zeros up to the
  // store's size.
  return {{gSetup, Pack(setup)}, {gFanPresets, Pack(presets)},
          {gTuning, {}},         {gDevices, {}},
          {gFans, {}},           {gPasswords, {}},
          {gTimeout, {}},        {gNetworkStack, {}},
          {gSecureBoot, {}}};
}

// Brings the value to its full size and then writes the standard default of each question kept in
// this store. If two questions share the same bytes, the later one in form order wins.
void ApplyDefaults(const tools::EncodedFormSet& formSet, const VarStore& store, Blob& value) {
  // Must come first, since the copies below write at offsets inside the value. An offset plus its
  // default must not reach past store.Size.
  value.resize(store.Size);
  for (const tools::EncodedForm& form : formSet.Forms) {
    for (const tools::EncodedControl& control : form.Controls) {
      // Matches by id, so the forms must have been encoded with the same stores as those defined
      // here.
      if (control.Storage.Store != store.Id) continue;
      CopyBytes(MutableBytes(value).subspan(control.Storage.Offset), control.StandardDefault);
    }
  }
}

}  // namespace

// DescribeSetupData makes table entries from this list alone, so a new store has to be added here
// as well as defined above.
std::vector<VarStore> AllStores() {
  // clang-format off
  return {gSetup, gTuning, gDevices, gFans, gFanPresets, gPasswords, gTimeout, gLanguage, gNetworkStack, gSecureBoot,
          gSecureBootState, gSetupMode, gSecureBootKeys, gBootOrder, gDriverOrder, gLegacyOrder, gDriveSecurity,
          gAccessLevel, gUserDefaults, gSaveFlag, gLanguages, gBootOptionCount, gBootMenuCount, gDriverOptionCount, gLegacyGroupCount, gLegacyDeviceCount,
          gFormSetCount, gHealthDriverCount, gHealthControllerCount, gExitAction, gShell};
  // clang-format on
}

tools::SetupData DescribeSetupData(const tools::EncodedFormSet& formSet) {
  tools::SetupData data{.FormSets = {formSet}};
  for (const VarStore& store : AllStores()) {
    // Undoes the plus one of Variable: id 32 goes back to index 31. The save flag's id would lead
    // to the wrong place, so it is sent to index 20 by name.
    data.Variables[store.Id == VARSTORE_ID_SAVE_FLAG ? UINT32{kIndexSaveFlag} : store.Id - 1u] = {store};
  }
  // Has to follow the loop above, which assigns whole entries and would wipe flags set earlier.
  for (const UINT32 index :
       {kIndexLanguages, kIndexExitAction, kIndexShell, kIndexHealthDrivers, kIndexHealthControllers, kIndexAccessLevel,
        kIndexSecureBootState, kIndexSetupMode, kIndexSecureBootKeys}) {
    data.Variables[index].Flags = kVariableNeverWritten;
  }
  // Pairs a store with the kind of control that a condition on it stands for. The last entry names
  // two places for the shell, separated by a bar.
  data.SpecialControls = {
      SpecialControl(gLanguages, SPECIAL_CONTROL_LANGUAGE),
      SpecialControl(gBootOptionCount, SPECIAL_CONTROL_BOOT),
      SpecialControl(gBootMenuCount, SPECIAL_CONTROL_BOOT),
      SpecialControl(gDriverOptionCount, SPECIAL_CONTROL_DRIVER_ORDER),
      SpecialControl(gLegacyGroupCount, SPECIAL_CONTROL_LEGACY_GROUP),
      SpecialControl(gDriveSecurity, SPECIAL_CONTROL_HDD_SECURITY),
      SpecialControl(gFormSetCount, SPECIAL_CONTROL_ATTACHED_FORM_SETS),
      SpecialControl(gHealthDriverCount, SPECIAL_CONTROL_HEALTH_DRIVERS),
      SpecialControl(gHealthControllerCount, SPECIAL_CONTROL_HEALTH_CONTROLLERS),
      SpecialControl(gExitAction, SPECIAL_CONTROL_EXIT_ACTION),
      LaunchControl(gShell, u"\\Shell.efi|\\EFI\\TOOLS\\Shell.efi"),
  };
  return data;
}

Blob InitialVariables(const tools::EncodedFormSet& formSet) {
  Blob rows;
  // The size written is that of the value and not the store's, which lets the default store below
  // have any length that fits in a UINT16.
  const auto add = [&rows](const VarStore& store, const Blob& value) {
    tools::Append(rows, store.VendorGuid, store.Attributes, std::u16string_view(store.Name),
                  static_cast<UINT16>(value.size()), value);
  };

  std::vector<tools::StoredValue> defaults;
  // The value is completed in place before it is used twice, so the variable and its copy among
  // the defaults begin with the same bytes.
  for (auto& [store, value] : Settings()) {
    ApplyDefaults(formSet, store, value);
    add(store, value);
    defaults.push_back({store.Name, store.VendorGuid, value});
  }
  // Comes after the loop because it packs the finished values of all nine settings into one
  // variable. It is volatile, unlike the settings themselves.
  add({.Name = u"StdDefaults", .VendorGuid = kDefaultStoreGuid, .Attributes = kVolatileBoot},
      BuildDefaultStore(defaults));

  // These three begin as zeros of their store's size, two bytes each. They are not settings, so
  // they stay out of the default store.
  for (const VarStore& store : {gExitAction, gShell, gSaveFlag}) add(store, Blob(store.Size));
  // Only the first chassis fan has four pins.
  add({.Name = u"SetupHWMFeatures", .VendorGuid = kBoardSetupGuid, .Attributes = kVolatileBoot}, {0, 0, 1, 0, 0, 0, 0});
  return rows;
}

}  // namespace board::menus
