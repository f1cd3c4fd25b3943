#include "engine/core/forms/conditions.h"

#include "engine/core/forms/questions.h"
#include "engine/text/security/password_gates.h"
#include "tests/support/forms_test.h"

using namespace tools;

namespace {

class Conditions : public FormsTest {};

TEST_F(Conditions, FollowTheValuesThroughEveryScope) {
  const auto is = [](UINT16 value) { return Equals(Byte(0), value); };
  Open(TestFormSet({
      Form(1, u"Root",
           {
               Numeric(u"Mode", Byte(0), 0, 9),
               GrayOutIf(Not(is(0)), {SuppressIf(is(2), {Text(u"Nested")}), Text(u"Beside")}),
               SuppressIf(is(1), {Subtitle(u"Group").Containing({GrayOutIf(is(2), {Text(u"In subtitle")})})}),
               OneOf(u"Choice", Byte(1), {u"Always"}).Containing({SuppressIf(is(1), {OneOfOption(u"Sometimes", 1)})}),
           }),
      DisableIf(is(2), {Form(2, u"Wrapped", {GrayOutIf(is(1), {Text(u"In form")})})}),
  }));
  const auto classesAt = [&](UINT64 mode) {
    EXPECT_EQ(EditControl(card.Control(u"Mode"), mode), EFI_SUCCESS);
    std::string classes;
    for (auto prompt : {u"Nested", u"Beside", u"In subtitle", u"In form"}) {
      classes += "-S.G"[ControlEvaluateCondition(card.Control(prompt))];
    }
    return classes + std::to_string(IfrGetOptionList(card.Control(u"Choice")).Options.size());
  };
  EXPECT_EQ(classesAt(0), "----2");
  EXPECT_EQ(classesAt(1), "GGSG1");
  EXPECT_EQ(classesAt(2), "SGGS2");
}

TEST_F(Conditions, GiveWayToAccessBits) {
  Open(TestForm({SuppressIf(Always(), {Text(u"Guarded")})}));
  SETUP_CONTROL_RECORD& control = card.Control(u"Guarded");
  control.Flags |= kControlGrayedForUser;
  gAccessLevel = AccessLevel::Administrator;
  EXPECT_EQ(ControlEvaluateCondition(control), CONDITION_NONE);
  gAccessLevel = AccessLevel::User;
  EXPECT_EQ(ControlEvaluateCondition(control), CONDITION_GRAYOUT);
}

TEST_F(Conditions, LetACheckSeeTheTextOfItsStringQuestion) {
  const Expression tooShort = Apply(IfrOp::LessThan, {Apply(IfrOp::Length, {Opcode(IfrOp::This)}), Number(3)});
  Open(TestForm({String(u"Name", kTestStore.At(0, 20)).Containing({InconsistentIf(tooShort, u"Too short")})}));
  for (const auto& [text, expected] : {std::pair(u"ab", CONDITION_INCONSISTENT), {u"abcdefg", CONDITION_NONE}}) {
    ASSERT_EQ(ControlWriteText(card.Control(u"Name"), text), EFI_SUCCESS);
    EXPECT_EQ(ControlEvaluateCondition(*card.Page(1).Controls.at(1)), expected);
  }
}

TEST_F(Conditions, MarkAListTemplateOnlyOverASpecialVariable) {
  Open(TestForm({Numeric(u"Word", kTestStore.At(0, 2), 0, 0xFFFF),
                 SuppressIf(Equals(kTestStore.At(0, 2), kListTemplateKey), {Text(u"Ordinary")})}));
  EXPECT_EQ(ControlGetSpecialKey(card.Control(u"Ordinary")), kNoSpecialKey);

  const SETUP_SPECIAL_CONTROL_RECORD* special = nullptr;
  const SETUP_CONTROL_RECORD& language = FindControl(u"System Language");
  ASSERT_EQ(ControlGetSpecialKey(language, &special), kListTemplateKey);
  EXPECT_EQ(special->Kind, SPECIAL_CONTROL_LANGUAGE);
  EXPECT_EQ(gSetupVariableList.at(ControlGetConditionVariable(language)).Name, u"PlatformLangCodes");
  EXPECT_EQ(ControlGetSpecialKey(*ControlMakeInstance(language, 3)), 3);
}

}  // namespace
