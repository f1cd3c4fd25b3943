// Whatever another driver's form holds, the pages can show it, and a person can edit and save it.
#include "engine/core/forms/form_browser.h"
#include "gui/pages/model/main_pages.h"
#include "tests/fuzz/hostile_forms.h"
#include "tests/support/forms_driver.h"
#include "tests/support/machine.h"

// The others differ only in expressions, which no page sees.
Seeds MakeSeeds() {
  Seeds seeds = FormSeeds();
  seeds.resize(8);
  return seeds;
}

extern "C" int LLVMFuzzerTestOneInput(const UINT8* data, size_t size) {
  constexpr int kRows = 3;
  static std::optional<FormsDriver> card;
  Machine& machine = FreshMachine();
  RemovePictures(machine);
  if (EFI_ERROR(machine.LoadDriver())) std::abort();
  card.emplace().Publish(FormSetAround({data, size}));
  machine.Start([] { Ignore(gFormBrowser.SendForm(&gFormBrowser, &card->Handle, 1, nullptr, 0, nullptr, nullptr)); });
  for (int row = 0; row < kRows; ++row) {
    machine.Press(u'+', u'-', u'-', u'5', Key::Enter, Key::End, Key::Enter);
    if (!SetupPageIsShown()) machine.Press(Key::Esc);
    machine.Press(Key::Down);
  }
  machine.Press(Key::F10, Key::Enter);
  return 0;
}
