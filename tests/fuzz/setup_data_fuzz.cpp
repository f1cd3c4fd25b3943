// Whatever the setup-data image holds, the engine builds its pages from it or refuses it.
#include "engine/core/forms/conditions.h"
#include "engine/core/forms/questions.h"
#include "engine/core/forms/setup_database.h"
#include "engine/core/variables/save.h"
#include "tests/fuzz/fuzz_target.h"
#include "tests/support/folders.h"
#include "tests/support/machine.h"
#include "tests/support/shell.h"

Seeds MakeSeeds() { return {ReadBinaryFile(BuildPath("generated/board/setup_data.bin"))}; }

extern "C" int LLVMFuzzerTestOneInput(const UINT8* data, size_t size) {
  Machine& machine = FreshMachine();
  RemovePictures(machine);
  machine.UseSetupData({data, size});
  if (EFI_ERROR(machine.LoadDriver())) return 0;
  machine.Start([] {
    if (EFI_ERROR(SetupDataReload())) return;
    ForEachControl([](const SETUP_CONTROL_RECORD& control) {
      ControlEvaluateCondition(control);
      ControlGetSpecialKey(control);
      IfrGetOptionList(control);
      (void)ControlLoadValue(control);
    });
    SetupLoadDefaults(gVarCacheStdDefaults);
    (void)SetupSaveValuesNoPrompt();
  });
  return 0;
}
