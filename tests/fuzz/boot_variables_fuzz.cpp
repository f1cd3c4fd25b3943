// Whatever the variables hold, the board gets through power-on, and the engine can open setup, reload and save.
#include "engine/boot/boot_flow.h"
#include "engine/core/forms/conditions.h"
#include "engine/core/forms/questions.h"
#include "engine/core/variables/defaults.h"
#include "engine/core/variables/save.h"
#include "tests/fuzz/hostile_variables.h"
#include "tests/support/forms_driver.h"
#include "tests/support/used_board.h"

namespace {

// Drives the engine through its calls in a fixed order. The second save pair differs from the
// first save in what it starts from: the defaults have been loaded over the input's values by
// then.
void UseSetupWithoutPages() {
  OpenSetupEngine();
  UserDefaultsApply();
  ForEachControl([](const SETUP_CONTROL_RECORD& control) { ControlEvaluateCondition(control); });
  (void)SetupSaveValuesNoPrompt();
  SetupLoadDefaults(gVarCacheStdDefaults);
  (void)UserDefaultsSave();
  (void)SetupSaveValuesNoPrompt();
}

}  // namespace

Seeds MakeSeeds() { return VariableSeeds(); }

extern "C" int LLVMFuzzerTestOneInput(const UINT8* data, size_t size) {
  Machine& machine = MachineWithVariables({data, size});
  machine.PowerOn();
  // The wait ends as soon as the system runs or setup is active, and after four seconds at the
  // latest.
  machine.WaitUntil([] { return SystemRuns() || gSetupActive; }, 4s);
  // If power-on already ended in setup, the engine is not opened a second time.
  if (!gSetupActive) machine.Start(UseSetupWithoutPages);
  return 0;
}
