// Whatever the variables hold, the engine reads its options, hot keys, languages and settings from them, and can open
// setup, load defaults and save. The driver is loaded once; each input puts the variables back and assigns its own.
#include <cstdlib>

#include "engine/boot/board_hooks.h"
#include "engine/boot/board_status.h"
#include "engine/boot/hot_keys.h"
#include "engine/core/forms/conditions.h"
#include "engine/core/forms/questions.h"
#include "engine/core/options/boot_options.h"
#include "engine/core/upper_layers.h"
#include "engine/core/variables/defaults.h"
#include "engine/core/variables/save.h"
#include "gui/pages/board/settings_listing.h"
#include "tests/fuzz/hostile_variables.h"
#include "tests/support/forms_driver.h"
#include "tests/support/machine.h"

namespace {

void ReadEverything() {
  BootOptionsBuild();
  HotKeyBuildBootList();
  BoardStatusReport();
  OpenSetupEngine();
  BoardSetupEntryNotify();
  BoardCsmSettingsWatch();
  UserDefaultsApply();
  ForEachControl([](const SETUP_CONTROL_RECORD& control) { ControlEvaluateCondition(control); });
  (void)OcProfileSettingsCollect();
  (void)SetupSaveValuesNoPrompt();
  SetupLoadDefaults(gVarCacheStdDefaults);
  BoardSecureBootKeyCheck();
  BoardTpmSettingsCopy();
  (void)UserDefaultsSave();
  (void)SetupSaveValuesNoPrompt();
}

Machine& Prepared() {
  static Machine* machine;
  if (machine) return *machine;
  machine = &FurnishedOnce();
  RemovePictures(*machine);
  if (EFI_ERROR(machine->LoadDriver())) std::abort();
  gPostUi.ShowMessageBox = [](const CHAR16*, const CHAR16*, MessageBoxType, UINT8* answer) EFIAPI {
    *answer = 0;
    return EFI_SUCCESS;
  };
  return *machine;
}

}  // namespace

Seeds MakeSeeds() { return VariableSeeds(); }

extern "C" int LLVMFuzzerTestOneInput(const UINT8* data, size_t size) {
  Machine& machine = Prepared();
  RestoreVariables(machine);
  AssignVariables(machine, {data, size});
  machine.Start(ReadEverything);
  // Saving may refuse a value in a message box, or in a few.
  for (int box = 0; box < 8 && !machine.Finished(); ++box) machine.Press(Key::Enter);
  if (!machine.Finished()) std::abort();
  return 0;
}
