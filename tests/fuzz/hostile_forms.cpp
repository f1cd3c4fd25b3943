/*
 * Makes the opcode seeds for the form targets and wraps an input in a complete form set. FormSeeds
 * builds real forms and cuts out their bodies, and FormSetAround puts such a body, by then
 * possibly mutated, back into a test form as raw bytes. Both ends must agree on the store and the
 * string ids that the opcodes refer to.
 */
#include "tests/fuzz/hostile_forms.h"

#include <algorithm>

#include "tests/support/forms_driver.h"

namespace {

// What the builder makes of these items, up to the two opcodes that end the form and the form set.
tools::Blob Opcodes(const tools::Items& items) {
  // Placed right before the items, so the search finds where their opcodes begin.
  const tools::Blob mark = tools::Opcode(IfrOp::Guid, kTestFormSetGuid, UINT64{0});
  const tools::Blob package = tools::Encode(TestForm({tools::Raw(mark), tools::Group(items)})).FormsPackage;
  // The two end opcodes take two bytes each.
  return {std::search(package.begin(), package.end(), mark.begin(), mark.end()) + mark.size(), package.end() - 4};
}

}  // namespace

Seeds FormSeeds() {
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
      Opcodes({Numeric(u"Signed", kTestStore.At(4, 4), -50, 50, 10).Signed(),
               Numeric(u"Wide", text.At(0, 8), 0, ~UINT64{0}).Hexadecimal()}),
  };
  // Refers to string 2, which FormSetAround fills with u"0x1F,az".
  const Expression string(Opcode(IfrOp::StringRef1, UINT16{2}));
  // Two seeds per opcode, one on numbers and one starting with strings. There are three operands
  // whatever the opcode takes. A scoped enum has no increment, hence the casts.
  for (IfrOp op = IfrOp::EqIdVal; op <= IfrOp::Catenate; op = static_cast<IfrOp>(static_cast<UINT8>(op) + 1)) {
    for (const auto& operands : {std::vector{Number(7), ValueOf(byte), Number(2)}, {string, string, Number(1)}}) {
      seeds.push_back(Opcodes({number, SuppressIf(Apply(op, operands), {Text(u"Text")})}));
    }
  }
  return seeds;
}

tools::FormSet FormSetAround(Bytes input) {
  tools::FormSet formSet = TestForm({tools::Raw({input.begin(), input.end()})});
  // Pinned ids keep references from the expression seeds valid. The filler texts differ in letter
  // and length, from one A to twelve Ls.
  formSet.OtherStrings = {tools::Pinned(2, u"0x1F,az"), tools::Pinned(3, u"true")};
  // These take the ids that the seeds' own texts had.
  for (CHAR16 letter = u'A'; letter <= u'L'; ++letter)
    formSet.OtherStrings.emplace_back(std::u16string(letter - u'A' + 1, letter));
  return formSet;
}
