// Whatever the variables hold, the pages can show it and save it. The driver is loaded once, and each input opens a
// new session of setup on the variables that it assigns.
#include <cstdlib>

#include "engine/boot/hot_keys.h"
#include "engine/core/graphical_setup.h"
#include "engine/core/hii_strings.h"
#include "engine/core/options/boot_options.h"
#include "engine/core/variables/variable_cache.h"
#include "gui/pages/advanced/change_review.h"
#include "gui/pages/model/main_pages.h"
#include "tests/fuzz/hostile_variables.h"
#include "tests/support/machine.h"

namespace {

Machine& Loaded(bool again = false) {
  static Machine* machine;
  if (machine && !again) return *machine;
  if (machine) {
    RestoreVariables(*machine);
    CutPower(*machine);
  } else {
    machine = &FurnishedOnce();
    RemovePictures(*machine);
  }
  if (EFI_ERROR(machine->LoadDriver())) std::abort();
  return *machine;
}

}  // namespace

// An input takes long, so a seed holds many variables.
Seeds MakeSeeds() {
  const Seeds variables = VariableSeeds();
  Seeds seeds(8);
  for (size_t i = 0; i < variables.size(); ++i) {
    std::ranges::copy(variables[i], std::back_inserter(seeds[i % seeds.size()]));
  }
  return seeds;
}

extern "C" int LLVMFuzzerTestOneInput(const UINT8* data, size_t size) {
  constexpr int kTabs = 7;
  Machine& machine = Loaded();
  RestoreVariables(machine);
  AssignVariables(machine, {data, size});
  machine.Start([] {
    BootOptionsBuild();
    HotKeyBuildBootList();
    LanguageInitList();
    if (!EFI_ERROR(SetupDataReload())) Ignore(GraphicalSetupEnter());
  });
  if (machine.WaitUntil(SetupPageIsShown, 2s)) {
    for (int tab = 0; tab < kTabs; ++tab) machine.Press(Key::Right);
    machine.Start(LastModifiedOnActivate);
    // The fan page, then easy mode and its boot menu.
    machine.Press(Key::Esc, Key::F6, Key::Esc, Key::F7, Key::F8, Key::Esc, Key::F10, Key::Esc);
    machine.Start(SaveAndLeaveSetup);
  }
  for (int box = 0; box < 8 && !machine.Finished(); ++box) machine.Press(Key::Esc);
  // A session that ends in a reset, or that keeps on, costs the next input a power-on.
  static int resets = 0;
  if (!machine.Finished() || std::exchange(resets, machine.Resets()) != machine.Resets()) Loaded(true);
  return 0;
}
