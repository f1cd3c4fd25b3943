/*
 * Publishes a form set built around the input, opens the setup engine on it and uses its controls
 * and pages. It then publishes the same form set again while the engine is open, serves the
 * notifications and repeats the use. One machine and one card live through the whole run, so each
 * input ends by withdrawing its forms and emptying the card's records.
 */
#include "engine/boot/form_browser.h"
#include "engine/core/forms/callbacks.h"
#include "engine/core/forms/conditions.h"
#include "engine/core/forms/questions.h"
#include "engine/core/forms/setup_database.h"
#include "engine/core/variables/save.h"
#include "tests/fuzz/hostile_forms.h"
#include "tests/support/forms_driver.h"
#include "tests/support/machine.h"

namespace {

void UseEveryControl(EFI_HII_HANDLE handle) {
  ForEachControl([&](const SETUP_CONTROL_RECORD& control) {
    if (control.Handle != handle) return;
    ControlEvaluateCondition(control);
    ControlGetSpecialKey(control);
    IfrGetOptionList(control);
    (void)ControlLoadValue(control);
    (void)EditControl(control, IfrGetMaximum(control.Opcode));
  });
  // Pages without controls are skipped, since front() needs one.
  for (const auto& page : gSetupPageList) {
    if (page->Handle != handle || page->Controls.empty()) continue;
    (void)PageApplyDefaultStore(*page->Controls.front(), 0);
    (void)FormSubmitPage(page->Index);
    (void)FormDiscardPage(page->Index);
  }
}

}  // namespace

Seeds MakeSeeds() { return FormSeeds(); }

extern "C" int LLVMFuzzerTestOneInput(const UINT8* data, size_t size) {
  const tools::FormSet formSet = FormSetAround({data, size});
  // Powering on takes far longer than an input does, so one machine serves them all.
  static FormsDriver& card = *new FormsDriver;
  static Machine& machine = *new Machine;
  // The static makes the driver load on the first input only; its status is kept.
  if (static const EFI_STATUS loaded = machine.LoadDriver(); EFI_ERROR(loaded)) std::abort();
  card.Publish(formSet);
  // Set after Publish, so that it holds the current handle.
  gSendFormHandles = {card.Handle};
  OpenSetupEngine();
  UseEveryControl(card.Handle);
  SetupLoadDefaults(gVarCacheStdDefaults);

  card.Publish(formSet);
  FormSetServeNotifications();
  UseEveryControl(card.Handle);
  card.Withdraw();
  card.Requests.clear();
  card.Routed.clear();
  card.Actions.clear();
  return 0;
}
