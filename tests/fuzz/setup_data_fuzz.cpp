// Whatever the setup-data image holds, the engine builds its pages from it or refuses it.
#include <cstdlib>

#include "engine/core/forms/conditions.h"
#include "engine/core/forms/questions.h"
#include "engine/core/forms/setup_data.h"
#include "engine/core/forms/setup_database.h"
#include "engine/core/variables/board_setup.h"
#include "engine/core/variables/save.h"
#include "engine/core/variables/variable_cache.h"
#include "tests/fuzz/fuzz_target.h"
#include "tests/support/folders.h"
#include "tests/support/forms_driver.h"
#include "tests/support/machine.h"
#include "tests/support/shell.h"
#include "tools/hii/setup_data_builder.h"

namespace {

// What the driver's entry does with the image, and then what opening setup and saving do.
void UseImage(Bytes image) {
  SetupDataUse(image);
  SetupDataIndex();
  if (EFI_ERROR(VarCacheLoadAll()) || EFI_ERROR(SetupDataReload())) return;
  ForEachControl([](const SETUP_CONTROL_RECORD& control) {
    ControlEvaluateCondition(control);
    ControlGetSpecialKey(control);
    IfrGetOptionList(control);
    (void)ControlLoadValue(control);
  });
  SetupLoadDefaults(gVarCacheStdDefaults);
  (void)SetupSaveValuesNoPrompt();
}

}  // namespace

// The board's image, and small ones that the same builder made, which take the fuzzer less time.
Seeds MakeSeeds() {
  using namespace tools;
  const Field byte = kTestStore.At(0, 1), word = kTestStore.At(2, 2), text = kTestStore.At(8, 16);
  const auto image = [](Items items, std::vector<SETUP_SPECIAL_CONTROL_RECORD> special) {
    SetupData data{.SpecialControls = std::move(special), .FormSets = {Encode(TestForm(std::move(items)))}};
    data.Variables[SETUP_VAR_PASSWORDS] = {{9, kPasswordDataName, kPasswordDataGuid, 81, IfrOp::VarStoreEfi}};
    data.Variables[31] = {kTestStore};
    return BuildSetupData(data);
  };
  return {
      ReadBinaryFile(BuildPath("generated/board/setup_data.bin")),
      image({Numeric(u"Number", byte, 1, 9).Default(3).FailSafe(2), OneOf(u"Choice", word, {u"A", u"B"}).Default(1),
             String(u"String", text), Password(u"Password", text)},
            {SpecialControl(kTestStore, SPECIAL_CONTROL_LANGUAGE)}),
      image(
          {Checkbox(u"Box", byte), Submenu(2, u"More", {GrayOutIf(Equals(byte, 3), {Numeric(u"Inner", word, 0, 99)})}),
           OrderedList(u"List", text.At(0, 2), {{u"A", 1}, {u"B", 2}}), Date(u"Date"), Time(u"Time", text.At(0, 3))},
          {SpecialControl(kTestStore, SPECIAL_CONTROL_BOOT), LaunchControl(kTestStore, u"\\EFI\\tool.efi")}),
  };
}

// The driver is loaded once, with the board's own image; each input takes its place.
extern "C" int LLVMFuzzerTestOneInput(const UINT8* data, size_t size) {
  static Machine* machine;
  if (!machine) {
    machine = new Machine;
    RemovePictures(*machine);
    if (EFI_ERROR(machine->LoadDriver())) std::abort();
  }
  RestoreVariables(*machine);
  static std::vector<UINT8> image;
  image.assign(data, data + size);
  machine->Start([] { UseImage(image); });
  // Saving may refuse the defaults in a message box, or in a few.
  for (int box = 0; box < 8 && !machine->Finished(); ++box) machine->Press(Key::Enter);
  if (!machine->Finished()) std::abort();
  return 0;
}
