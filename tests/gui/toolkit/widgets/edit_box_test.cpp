#include "gui/toolkit/widgets/edit_box.h"

#include "engine/boot/setup_access.h"
#include "gui/toolkit/text/text_object.h"
#include "gui/toolkit/widgets/page_container.h"
#include "tests/gui/toolkit/widgets/widget_bench.h"

namespace {

class EditBox : public WidgetBench {
 protected:
  void Make(QuestionData limits, VALUE_FORMAT format, WidgetValue value, bool commitOnChange = true) {
    if (mPage) mPage->GetView()->RemoveFromParent();
    mPage = &Add<CPageContainer>(Root(), {ATTR_WIDTH(600), ATTR_HEIGHT(300)});
    AttributeList skin{ATTR_WIDTH(250), ATTR_HEIGHT(28)};
    if (commitOnChange) skin.Append(ATTR_EDIT_COMMIT_ON_CHANGE(true));
    mBox = &AddOwned<CEditBoxWidget>(mPage->GetView(), skin);
    AddButton(*mPage, u"Next", {ATTR_Y(100)});
    mBox->SetQuestionData(std::move(limits));
    mBox->SetValueFormat(format);
    mBox->SetBoundValue(std::move(value));
    Focus(*mBox);
  }

  std::u16string Text() const { return mBox->GetTextObject().GetText(); }
  std::vector<Heard> Commits() {
    std::vector<Heard> events = Events();
    std::erase_if(events, [](const Heard& event) { return event.Code != WIDGET_EVENT_ACTIVATE; });
    return events;
  }

  CPageContainer* mPage = nullptr;
  CEditBoxWidget* mBox = nullptr;
};

constexpr NumberRange kByte{0, 255, 1, NumberBase::UnsignedDecimal};
constexpr NumberRange kSignedByte{UINT64(-128), 127, 1, NumberBase::SignedDecimal};

TEST_F(EditBox, CommitsWhatIsTypedOrStepped) {
  const struct {
    NumberRange Range;
    VALUE_FORMAT Format;
    UINT64 Before;
    std::u16string Keys;
    UINT64 After;
    std::u16string Shown;
  } cases[] = {
      {kByte, VALUE_FORMAT_U8, 200, u"4x2\r", 42, u"42"},
      {kByte, VALUE_FORMAT_U8, 200, u"1234\r", 123, u"123"},
      {kByte, VALUE_FORMAT_U8, 200, u"\b\r", 20, u"20"},
      {kByte, VALUE_FORMAT_U8, 0, u"-", 0, u"0"},
      {kByte, VALUE_FORMAT_U8, 255, u"+", 255, u"255"},
      {{10, 100, 5, NumberBase::UnsignedDecimal}, VALUE_FORMAT_U8, 50, u"23\r", 20, u"20"},
      {{0, 0xFFFF, 0, NumberBase::Hexadecimal}, VALUE_FORMAT_U16, 0, u"agk1\r", 0xA1, u"A1"},
      {{0, 0xFFFF, 1000, NumberBase::UnsignedDecimal}, VALUE_FORMAT_U16, 1000, u"+", 2000, u"2000"},
      {{0, UINT64_MAX, 2, NumberBase::Hexadecimal},
       VALUE_FORMAT_U64,
       UINT64_MAX - 1,
       u"+",
       UINT64_MAX - 1,
       u"FFFFFFFFFFFFFFFE"},
      {kSignedByte, VALUE_FORMAT_I8, 0, u"5\r", 5, u"5"},
      {kSignedByte, VALUE_FORMAT_I8, UINT64(-127), u"-", UINT64(-128), u"-128"},
      {kSignedByte, VALUE_FORMAT_I8, UINT64(-128), u"-", UINT64(-128), u"-128"},
  };
  for (const auto& each : cases) {
    SCOPED_TRACE(&each - cases);
    Make(each.Range, each.Format, WidgetValue::FromNumber(each.Before));
    Type(each.Keys);
    EXPECT_THAT(Commits(), ElementsAre(Heard(WIDGET_EVENT_ACTIVATE, each.After)));
    EXPECT_EQ(Text(), each.Shown);
  }
}

TEST_F(EditBox, CommitsOnceWhenTheFocusLeavesButNotAnEmptiedField) {
  Make(kByte, VALUE_FORMAT_U8, WidgetValue::FromNumber(7));
  Press(u'9');
  Click(u"Next");
  EXPECT_THAT(Events(), ElementsAre(Heard(WIDGET_EVENT_EDIT_BEGIN), Heard(WIDGET_EVENT_ACTIVATE, 9)));
  Focus(*mBox);
  Press(Key::Backspace);
  Click(u"Next");
  EXPECT_EQ(Text(), u"9");
  EXPECT_THAT(Commits(), testing::Each(Heard(WIDGET_EVENT_ACTIVATE, 9)));
}

TEST_F(EditBox, ComplainsOnceOfAValueOutOfRangeAndKeepsTheOldOne) {
  const struct {
    QuestionData Limits;
    VALUE_FORMAT Format;
    WidgetValue Before;
    std::u16string Keys;
    std::u16string Shown;
  } cases[] = {
      {kByte, VALUE_FORMAT_U8, WidgetValue::FromNumber(7), u"256", u"7"},
      {StringLimits{4, 12}, VALUE_FORMAT_STRING, WidgetValue::FromText(u"UEFI"), u"\b", u"UEFI"},
  };
  for (const auto& each : cases) {
    SCOPED_TRACE(&each - cases);
    Make(each.Limits, each.Format, each.Before, false);
    Type(each.Keys);
    machine.Start([] { GetFocusList().OnAction(TUI_ACT_SELECT); });
    EXPECT_TRUE(Shows(u"Invalid Input Range"));
    machine.Press(Key::Enter);
    EXPECT_TRUE(machine.Finished());
    EXPECT_EQ(Text(), each.Shown);
    EXPECT_THAT(Commits(), IsEmpty());
  }
}

TEST_F(EditBox, TakesTextWithinItsLengthsAndNoControlCharacters) {
  Make(StringLimits{3, 6}, VALUE_FORMAT_STRING, WidgetValue::FromText(u"abc"), false);
  Press(Key::Tab.With(EFI_LEFT_SHIFT_PRESSED), Key::F5);
  Type(u" +kx\r");
  EXPECT_THAT(Commits(), ElementsAre(Heard(WIDGET_EVENT_ACTIVATE, u"abc +k")));
}

TEST_F(EditBox, KeepsALongTextOnItsOneLineInsideTheBox) {
  constexpr INT32 kTextX = 7;
  auto& box = AddOwned<CEditBoxWidget>(Root(), {ATTR_WIDTH(250), ATTR_HEIGHT(28), ATTR_TEXT_X(kTextX)});
  box.SetQuestionData(StringLimits{0, 36});
  box.SetValueFormat(VALUE_FORMAT_STRING);
  box.SetBoundValue(WidgetValue::FromText(u"77FA9ABD-0359-4D32-BD60-28F4E78F784B"));
  const CTextLayout& layout = box.GetTextObject().GetLayout();
  ASSERT_EQ(layout.Lines().size(), 1U);
  EXPECT_LE(kTextX + layout.MeasureBetween(layout.Lines()[0].Start, layout.Lines()[0].End), 250 - kTextX);
  EXPECT_LE(box.GetTextObject().GetView()->GetHeight(), box.GetView()->GetHeight());
}

TEST_F(EditBox, LetsADriverSeeWhichKeySteppedItsText) {
  Make(StringLimits{0, 8}, VALUE_FORMAT_STRING, WidgetValue::FromText(u"Auto"));
  std::vector<UINT64> flags;
  OnEvent = [&](WidgetEvent&) { flags.push_back(gEditFlags); };
  Type(u"+-\r");
  EXPECT_THAT(flags, ElementsAre(1, 2, 0));
}

TEST_F(EditBox, MasksAPasswordAndHandsEachKeyToItsOwner) {
  Make(StringLimits{0, 8}, VALUE_FORMAT_MASKED_STRING, WidgetValue::FromText(u""), false);
  OnEvent = [](WidgetEvent& event) {
    if (event.Data.AsNumber() == u'x') event.Data = WidgetValue::FromNumber(CEditBoxWidget::kRefusedCharacter);
  };
  Type(u"ax-7\b");
  EXPECT_EQ(Text(), u"**");
  EXPECT_THAT(Events(), testing::IsSupersetOf(
                            {Heard(TUI_ACT_ALPHA, u'a'), Heard(TUI_ACT_MINUS, u'-'), Heard(TUI_ACT_BACKSPACE, u'\b')}));
  Press(Key::Enter);
  EXPECT_EQ(Commits().size(), 1U);
  EXPECT_EQ(Focused(), u"Next");
}

TEST_F(EditBox, TakesNothingWithoutLimits) {
  Make({}, VALUE_FORMAT_STRING, WidgetValue::FromText(u"Fixed"));
  Type(u"a \b+\r");
  EXPECT_EQ(Text(), u"Fixed");
  EXPECT_THAT(Events(), IsEmpty());
}

}  // namespace
