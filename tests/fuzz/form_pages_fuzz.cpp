// Whatever another driver's form holds, the pages can show it, and a person can edit and save it.
#include "engine/boot/form_browser.h"
#include "gui/pages/model/main_pages.h"
#include "tests/fuzz/hostile_forms.h"
#include "tests/support/forms_driver.h"
#include "tests/support/machine.h"

namespace {

// One machine for every input: each publishes its form in the place of the last one.
struct Browser {
  Browser() {
    RemovePictures(machine);
    if (EFI_ERROR(machine.LoadDriver())) std::abort();
  }

  Machine& machine = FreshMachine();
  FormsDriver card;
};

}  // namespace

// The others differ only in expressions, which no page sees.
Seeds MakeSeeds() {
  Seeds seeds = FormSeeds();
  seeds.resize(8);
  return seeds;
}

extern "C" int LLVMFuzzerTestOneInput(const UINT8* data, size_t size) {
  constexpr int kRows = 3;
  static std::optional<Browser> browser;
  if (!browser) browser.emplace();
  Machine& machine = browser->machine;
  FormsDriver& card = browser->card;
  card.Storage.assign(card.Storage.size(), 0);
  card.NamedValues.clear();
  card.Publish(FormSetAround({data, size}));
  machine.Start(
      [&card] { Ignore(gFormBrowser.SendForm(&gFormBrowser, &card.Handle, 1, nullptr, 0, nullptr, nullptr)); });
  for (int row = 0; row < kRows; ++row) {
    machine.Press(u'+', u'-', u'-', u'5', Key::Enter, Key::End, Key::Enter);
    if (!SetupPageIsShown()) machine.Press(Key::Esc);
    machine.Press(Key::Down);
  }
  machine.Press(Key::F10, Key::Esc);
  machine.Start(SaveAndLeaveSetup);
  for (int box = 0; box < 8 && !machine.Finished(); ++box) machine.Press(Key::Esc);
  // A form that keeps the browser open, or that asks for a reset, costs the next input a power-on.
  if (!machine.Finished()) browser.reset();
  return 0;
}
