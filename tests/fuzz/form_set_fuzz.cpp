#include "engine/core/forms/callbacks.h"
#include "engine/core/forms/conditions.h"
#include "engine/core/forms/form_browser.h"
#include "engine/core/forms/questions.h"
#include "engine/core/forms/setup_database.h"
#include "engine/core/variables/save.h"
#include "tests/fuzz/fuzz_target.h"
#include "tests/support/forms_driver.h"
#include "tests/support/machine.h"
#include "tools/hii/package_list.h"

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
  for (const auto& page : gSetupPageList) {
    if (page->Handle != handle || page->Controls.empty()) continue;
    (void)PageApplyDefaultStore(*page->Controls.front(), 0);
    (void)FormSubmitPage(page->Index);
    (void)FormDiscardPage(page->Index);
  }
}

// What the builder makes of these items, up to the two opcodes that end the form and the form set.
tools::Blob Opcodes(const tools::Items& items) {
  const tools::Blob mark = tools::Opcode(IfrOp::Guid, kTestFormSetGuid, UINT64{0});
  const tools::Blob package = tools::Encode(TestForm({tools::Raw(mark), tools::Group(items)})).FormsPackage;
  return {std::search(package.begin(), package.end(), mark.begin(), mark.end()) + mark.size(), package.end() - 4};
}

}  // namespace

Seeds MakeSeeds() {
  using namespace tools;
  const Field byte = kTestStore.At(0, 1), word = kTestStore.At(2, 2), text = kTestStore.At(8, 16);
  const Item number = Numeric(u"Number", byte, 1, 9).Default(3).FailSafe(2).Interactive(1);
  Seeds seeds = {
      Opcodes({Subtitle(u"Title"), Text(u"Text", u"Value"), ResetButton(u"Reset", 0), Action(u"Act").Interactive(2)}),
      Opcodes({OneOf(u"Choice", word, {u"A", u"B"}).Default(1),
               OrderedList(u"List", text.At(0, 2), {{u"A", 1}, {u"B", 2}})}),
      Opcodes({String(u"String", text), Password(u"Password", text),
               Numeric(u"Named", {kTestNamedValues.Id, 2, 2}, 0, 99)}),
      Opcodes(
          {Date(u"Date"), Time(u"Time", text.At(0, 3)), Submenu(2, u"More", {Checkbox(u"Box", byte).RefreshEvery(1)})}),
      Opcodes({Item(number).Containing({InconsistentIf(Equals(byte, 4), u"No"), NoSubmitIf(Not(Always()), u"No")}),
               GrayOutIf(Equals(byte, 3), {DisableIf(ValueOf(byte), {Checkbox(u"Box", word.At(0, 1))})})}),
  };
  const Expression string(Opcode(IfrOp::StringRef1, UINT16{2}));
  for (IfrOp op = IfrOp::EqIdVal; op <= IfrOp::Catenate; op = static_cast<IfrOp>(static_cast<UINT8>(op) + 1)) {
    for (const auto& operands : {std::vector{Number(7), ValueOf(byte), Number(2)}, {string, string, Number(1)}}) {
      seeds.push_back(Opcodes({number, SuppressIf(Apply(op, operands), {Text(u"Text")})}));
    }
  }
  return seeds;
}

// The input is what a form holds; by closing the form it reaches the form set's level too.
extern "C" int LLVMFuzzerTestOneInput(const UINT8* data, size_t size) {
  tools::FormSet formSet = TestForm({tools::Raw({data, data + size})});
  formSet.OtherStrings = {tools::Pinned(2, u"0x1F,az"), tools::Pinned(3, u"true")};
  // Powering on takes far longer than an input does, so one machine serves them all.
  static FormsDriver& card = *new FormsDriver;
  static Machine& machine = *new Machine;
  if (static const EFI_STATUS loaded = machine.LoadDriver(); EFI_ERROR(loaded)) std::abort();
  card.Publish(formSet);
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
