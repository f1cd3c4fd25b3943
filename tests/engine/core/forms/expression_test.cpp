#include "engine/core/forms/expression.h"

#include <variant>

#include "tests/support/forms_test.h"

using tools::Blob, tools::Opcode, tools::Pack, tools::Pinned, tools::Raw, tools::Submenu;

namespace {

using enum IfrOp;

const std::u16string kTexts[] = {u"ab,cd,ef", u",", u"CD", u"123", u"0x1F", u"true", u"TRUE", u"az", u"ab*"};
constexpr UINT16 kFirstText = 100;

Blob Op(IfrOp code, const auto&... operands) { return Opcode(code, operands...); }
Blob Num(UINT64 value) { return Op(Uint64, value); }
Blob Str(std::u16string_view text) {
  return Op(StringRef1, static_cast<UINT16>(kFirstText + (std::ranges::find(kTexts, text) - kTexts)));
}
Blob Scoped(Blob opcode, const auto&... inside) {
  opcode[1] |= EFI_IFR_OPENS_SCOPE;
  return Pack(opcode, inside..., Op(End));
}

struct Case {
  const char* Name;
  Blob Code;
  std::variant<std::monostate, UINT64, std::u16string> Expected;  // the first for a failure
};
constexpr std::monostate kFails;

class Expressions : public FormsTest {
 protected:
  Expressions() {
    tools::FormSet formSet = TestForm({
        Raw(Scoped(Op(Rule, UINT8{1}), Num(40), Num(2), Op(Add))),
        Raw(Scoped(Op(Rule, UINT8{2}), Op(RuleRef, UINT8{2}))),
        tools::Numeric(u"Own", Byte(0), 0, 255).Id(1),
        Submenu(2, u"Other",
                {tools::Numeric(u"Far", Byte(1), 0, 255).Id(2),
                 tools::Numeric(u"Named", {kTestNamedValues.Id, kFirstText + 2, 2}, 0, 999).Id(3)}),
    });
    for (UINT16 id = kFirstText; const auto& text : kTexts) formSet.OtherStrings.push_back(Pinned(id++, text));
    card.Storage[0] = 5;
    card.Storage[1] = 9;
    card.NamedValues[u"CD"] = u"0102";
    Open(formSet);
  }

  void Check(decltype(ExpressionEvaluate) evaluate, const std::vector<Case>& cases) {
    for (const Case& test : cases) {
      const Blob code = Scoped(Op(Value), test.Code);
      const ExpressionResult result = evaluate(IfrOpcode(code), card.Control(u"Own"));
      decltype(test.Expected) actual;
      if (result && result->IsString()) actual = result->Text;
      if (result && result->IsNumber()) actual = result->Number;
      EXPECT_EQ(actual, test.Expected) << test.Name;
    }
  }
};

TEST_F(Expressions, BothEvaluatorsAgreeOnNumbersAndLogic) {
  const std::vector<Case> cases = {
      {"subtract wraps", Pack(Num(1), Num(2), Op(Subtract)), ~UINT64{0}},
      {"modulo", Pack(Num(17), Num(5), Op(Modulo)), 2u},
      {"zero divisor", Pack(Num(17), Num(0), Op(Divide)), kFails},
      {"zero in the divisor's low half", Pack(Num(17), Num(1ull << 32), Op(Modulo)), kFails},
      {"shift count wraps", Pack(Num(1), Num(65), Op(ShiftLeft)), 2u},
      {"unsigned comparison", Pack(Op(Ones), Num(1), Op(GreaterThan)), 1u},
      {"and not", Pack(Op(True), Op(False), Op(IfrOp::Not), Op(And)), 1u},
      {"and of numbers", Pack(Num(1), Num(1), Op(And)), kFails},
      {"conditional true", Pack(Op(True), Num(10), Num(20), Op(Conditional)), 20u},
      {"conditional false", Pack(Op(False), Num(10), Num(20), Op(Conditional)), 10u},
      {"missing operand", Pack(Num(1), Op(Add)), kFails},
      {"bracketed by a scope", Scoped(Num(3), Op(Dup), Op(Multiply)), 9u},
      {"version", Op(Version), 0x231u},
      {"map", Pack(Op(This), Scoped(Op(Map), Num(4), Num(40), Num(5), Num(50), Num(6), Num(60))), 50u},
      {"set, then get",
       Pack(Num(7), Op(Set, EFI_IFR_STORAGE_ACCESS{1, 8, 0}), Op(Get, EFI_IFR_STORAGE_ACCESS{1, 8, 0}), Op(Add)), 14u},
  };
  Check(ExpressionEvaluate, cases);
  Check(ExpressionEvaluateValue, cases);
  Check(ExpressionEvaluate, {{"two values", Pack(Num(1), Num(2)), kFails}});
  Check(ExpressionEvaluateValue,
        {{"two values", Pack(Num(1), Num(2)), 2u}, {"undefined", Pack(Op(Undefined), Num(2)), kFails}});
}

TEST_F(Expressions, ReachQuestionsAndRules) {
  Check(ExpressionEvaluate, {
                                {"another page", Op(QuestionRef1, UINT16{2}), 9u},
                                {"name/value", Pack(Num(3), Op(QuestionRef2)), 0x102u},
                                {"by form set", Pack(Num(1), Op(QuestionRef3, UINT16{0}, kTestFormSetGuid)), 5u},
                                {"absent question is 0", Op(EqIdVal, UINT16{77}, UINT16{0}), 1u},
                                {"two questions", Op(EqIdId, UINT16{1}, UINT16{2}), 0u},
                                {"list", Op(EqIdValList, UINT16{1}, UINT16{2}, UINT16{4}, UINT16{5}), 1u},
                                {"list longer than its opcode", Op(EqIdValList, UINT16{77}, UINT16{99}, UINT16{4}), 0u},
                                {"rule within an expression", Pack(Num(100), Op(RuleRef, UINT8{1}), Op(Add)), 142u},
                                {"rule that refers to itself", Op(RuleRef, UINT8{2}), kFails},
                                {"unknown rule", Op(RuleRef, UINT8{3}), kFails},
                            });
}

TEST_F(Expressions, WorkOnStrings) {
  const Blob list = Str(u"ab,cd,ef");
  Check(ExpressionEvaluate, {
                                {"decimal", Pack(Str(u"123"), Op(ToUint)), 123u},
                                {"hexadecimal", Pack(Str(u"0x1F"), Op(ToUint)), 31u},
                                {"to string", Pack(Num(255), Op(ToString, EFI_IFR_STRING_UPPERCASE_HEX)), u"FF"},
                                {"boolean to string", Pack(Op(True), Op(ToString, UINT8{0})), u"True"},
                                {"to boolean", Pack(Str(u"true"), Op(ToBoolean)), 1u},
                                {"to boolean is exact", Pack(Str(u"TRUE"), Op(ToBoolean), Op(IfrOp::Not)), kFails},
                                {"lower", Pack(Str(u"TRUE"), Op(IfrOp::ToLower), Str(u"true"), Op(Equal)), 1u},
                                {"string against number", Pack(Str(u"123"), Num(123), Op(Equal)), kFails},
                                {"catenate", Pack(Str(u"CD"), Str(u"123"), Op(Catenate)), u"CD123"},
                                {"length", Pack(list, Op(Length)), 8u},
                                {"mid", Pack(list, Num(3), Op(Ones), Op(Mid)), u"cd,ef"},
                                {"token", Pack(list, Str(u","), Num(1), Op(Token)), u"cd"},
                                {"token past the last", Pack(list, Str(u","), Num(3), Op(Token)), u""},
                                {"find", Pack(list, Str(u"CD"), Num(0), Op(Find, UINT8{0})), ~UINT64{0}},
                                {"find in any case", Pack(list, Str(u"CD"), Num(0), Op(Find, UINT8{1})), 3u},
                                {"span to a letter", Pack(list, Str(u"az"), Num(2), Op(Span, UINT8{0})), 3u},
                                {"span over letters", Pack(list, Str(u"az"), Num(3), Op(Span, UINT8{1})), 5u},
                                {"match", Pack(Str(u"ab*"), list, Op(Match)), 1u},
                            });
}

}  // namespace
