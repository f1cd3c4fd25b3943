// Whatever the variables hold, the pages can show it and save it.
#include "gui/pages/advanced/change_review.h"
#include "gui/pages/model/main_pages.h"
#include "tests/fuzz/hostile_variables.h"
#include "tests/support/used_board.h"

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
  Machine& machine = MachineWithVariables({data, size});
  machine.PowerOn();
  machine.Press(Key::Delete);
  if (!machine.WaitUntil(SetupPageIsShown, 2s)) return 0;
  for (int tab = 0; tab < kTabs; ++tab) machine.Press(Key::Right);
  machine.Start(LastModifiedOnActivate);
  machine.Press(Key::Esc, Key::F8, Key::Esc, Key::F6, Key::Esc, Key::F7, Key::F10, Key::Enter);
  return 0;
}
