/*
 * Tests the combo box inside a form of twelve rows, and its drop-down list as a widget of its own.
 * Offer() supplies options and a selection, keys and clicks then open, walk and close the list,
 * and the tests read back the reported choices, the shown texts and the focus. Choices arrive as
 * activation events that carry the option's index, while leaving the list without a choice reports
 * nothing from a combo box and a cancel event from a bare list. Screen coordinates in the clicks
 * follow from the form's position and row height.
 */
#include "gui/toolkit/widgets/combo_box.h"

#include "base/format.h"
#include "gui/toolkit/text/text_object.h"
#include "gui/toolkit/widgets/drop_down_option.h"
#include "gui/toolkit/widgets/item_row.h"
#include "gui/toolkit/widgets/vertical_list.h"
#include "tests/gui/toolkit/widgets/widget_bench.h"

namespace {

// The number in each text equals its index, padded to two digits, so a test can derive the text
// from the row: index 2 gives "Option 02".
std::vector<std::u16string> Numbered(int count) {
  std::vector<std::u16string> options;
  options.reserve(count);
  for (int index = 0; index < count; ++index) options.push_back(FormatWideString(u"Option %02d", index));
  return options;
}

// The value goes in last because it is an index into the options, and an index without an option
// is ignored.
void Offer(CItemBase& widget, std::vector<std::u16string> options, UINT64 selected) {
  widget.SetItemKind(QUESTION_DATA_OPTIONS);
  widget.SetQuestionData(OptionTexts{std::move(options)});
  widget.SetValueFormat(VALUE_FORMAT_OPTION_STRING);
  widget.SetBoundValue(WidgetValue::FromNumber(selected));
}

Heard Chose(UINT64 index) { return {WIDGET_EVENT_ACTIVATE, index}; }

// A form of twelve rows, each with a field.
class ComboBox : public WidgetBench {
 protected:
  // Row n starts at y = 100 + 35 * n, and twelve rows fill the 420 exactly, so the form never has
  // to scroll. A box is 28 high, so y = 114 is the middle of the first and 149 of the second. x =
  // 240 hits the 20 wide value button at its right end, x = 50 the text.
  ComboBox() {
    auto& form = Add<CVerticalListContainer>(Root(), {ATTR_Y(100), ATTR_WIDTH(600), ATTR_HEIGHT(420)});
    for (CComboBoxWidget*& field : mFields) {
      auto& row = Add<CItemRowContainer>(form.GetContentChild(), {ATTR_WIDTH(600), ATTR_HEIGHT(35)});
      field = &AddOwned<CComboBoxWidget>(
          row.GetContentChild(), {ATTR_WIDTH(250), ATTR_HEIGHT(28), ATTR_FONT_SIZE(14), ATTR_VALUE_BUTTON_WIDTH(20),
                                  ATTR_VALUE_BUTTON_HEIGHT(20)});
    }
    Focus(First());
  }

  CComboBoxWidget& First() { return *mFields.front(); }
  std::u16string Value() { return First().GetTextObject().GetText(); }

  std::array<CComboBoxWidget*, 12> mFields;
};

TEST_F(ComboBox, OpensOverTheNextRowsAndPutsThemBackInOrder) {
  Offer(First(), Numbered(3), 0);
  Press(Key::Enter);
  Settle();
  EXPECT_FALSE(gUiSettled);
  // The open box must keep its place in the form while its list covers the rows below.
  EXPECT_EQ(First().GetView()->GetScreenY(), 100);
  Click(u"Option 02");
  EXPECT_THAT(Events(), ElementsAre(Chose(2)));
  EXPECT_TRUE(gUiSettled);
  EXPECT_FALSE(Shows(u"Option 01"));
  // Down reaching the second field shows that the rows are back in their old order.
  Press(Key::Down);
  EXPECT_TRUE(mFields[1]->IsFocused());
}

TEST_F(ComboBox, CutsALongValueWithAnEllipsis) {
  Offer(First(), {u"UEFI VELK SSD 860 QM00011 Windows Boot Manager (SATA6G_1: VELK SSD 860)"}, 0);
  // The layout pass has to run before the lines of the text can be read.
  RunPass();
  const auto lines = First().GetTextObject().GetLayout().Lines();
  ASSERT_EQ(lines.size(), 1);
  EXPECT_TRUE(lines[0].Ellipsis);
}

TEST_F(ComboBox, ClosesWithoutAChoice) {
  Offer(First(), Numbered(3), 0);
  // The ways are Esc, Left, the value button, the text, a click outside and hiding the box. Hiding
  // stands last because a hidden box could not be opened for another round.
  const std::function<void()> waysOut[] = {[&] { Press(Key::Esc); }, [&] { Press(Key::Left); },
                                           [&] { Click(240, 114); }, [&] { Click(50, 114); },
                                           [&] { Click(900, 700); }, [&] { SetState(First(), ITEM_STATE_HIDDEN); }};
  for (const auto& leave : waysOut) {
    Click(240, 114);
    // Moving inside the open list must neither close it nor count as a choice.
    Press(Key::Down, Key::Tab);
    ASSERT_TRUE(First().IsOpen());
    leave();
    EXPECT_FALSE(First().IsOpen()) << &leave - waysOut;
  }
  EXPECT_THAT(Events(), IsEmpty());
}

TEST_F(ComboBox, StepsFromTheSelectionEvenFarDownOrAfterACancel) {
  Offer(First(), Numbered(14), 12);
  // Steps wrap around at the ends: from 12 to 13, on to 0, and back to 13.
  Press(u'+', u'+', u'-');
  EXPECT_THAT(Events(), ElementsAre(Chose(13), Chose(0), Chose(13)));
  // The two Up keys take the list's focus to 11, but Esc discards that. The step then starts from
  // 13 and gives 12, not 10.
  Press(Key::Enter, Key::Up, Key::Up, Key::Esc, u'-');
  EXPECT_THAT(Events(), ElementsAre(Chose(12)));
}

TEST_F(ComboBox, ShowsTenRowsAndScrollsToTheFocusedOne) {
  Offer(First(), Numbered(25), 0);
  Press(Key::Enter, Key::Up);
  EXPECT_TRUE(Shows(u"Option 09"));
  // PageDown goes to the last row of the next page, from 0 to 19, and PageUp to the first row of
  // the previous one: with 15 to 24 in view it lands on 5. Down on the last row stays there.
  const std::pair<Key, size_t> steps[] = {{Key::PageDown, 19}, {Key::Down, 20},  {Key::End, 24},
                                          {Key::Down, 24},     {Key::PageUp, 5}, {Key::Home, 0}};
  for (const auto& [key, row] : steps) {
    Press(key);
    Settle();
    EXPECT_EQ(First().GetList().GetFocusedRow(), row);
    EXPECT_TRUE(Shows(Numbered(25)[row]));
  }
  EXPECT_FALSE(Shows(u"Option 11"));

  Press(Key::Esc);
  First().SetBoundValue(WidgetValue::FromNumber(24));
  Press(Key::Enter);
  // Opening has to scroll to the selected last option, which brings its neighbor 23 into view.
  EXPECT_TRUE(Shows(u"Option 23"));
}

TEST_F(ComboBox, OpensUpwardNearTheBottomAndIsNotCutAtTheTop) {
  // Field 11 starts at y = 485 with hardly any room below, field 5 at 275. In both cases the list
  // must begin above its box, yet not above the form's top at 100.
  for (CComboBoxWidget* field : {mFields[11], mFields[5]}) {
    Offer(*field, Numbered(10), 0);
    Focus(*field);
    Press(Key::Enter);
    const gfx::IntRect list = field->GetList().GetView()->GetScreenRect();
    EXPECT_LT(list.Top, field->GetView()->GetScreenY());
    EXPECT_GE(list.Top, 100);
  }
}

TEST_F(ComboBox, StaysShutForALockedQuestion) {
  Offer(*mFields[1], Numbered(3), 0);
  mFields[1]->SetClickable(false);
  Click(50, 149);
  Click(240, 149);
  EXPECT_FALSE(mFields[1]->IsOpen());
  Focus(First());
  // Down passes over the locked second field to the third.
  Press(Key::Down);
  EXPECT_TRUE(mFields[2]->IsFocused());
}

TEST_F(ComboBox, ShowsAStatusInPlaceOfTheValueAndNeverOffersIt) {
  // A leading Y makes the entry a status that replaces the value, and 04 keeps four characters,
  // "Busy". Stepping on from 1 skips the entry and wraps to 0. With N, as in the second offer, the
  // selected option is shown as usual.
  Offer(First(), {u"Off", u"On", u"[:Y,04,R,---]Busy now"}, 1);
  EXPECT_EQ(Value(), u"Busy");
  EXPECT_EQ(First().GetContentChild()->GetForegroundColor(), 0xFFFF0037);
  Press(u'+');
  EXPECT_THAT(Events(), ElementsAre(Chose(0)));

  Offer(First(), {u"Off", u"On", u"[:N,04,R,---]Busy"}, 1);
  EXPECT_EQ(Value(), u"On");
  EXPECT_NE(First().GetContentChild()->GetForegroundColor(), 0xFFFF0037);
}

TEST_F(ComboBox, TakesColoursFromAnOptionAndReadsNoMarkupPastItsEnd) {
  // The length 03 cuts the first text to "Yes". FF exceeds the two characters of "No", which must
  // then appear whole, and the unfinished markup of the last entry is shown as plain text.
  Offer(First(), {u"[:C,03,FF00FF00,FF0000FF]Yes please", u"[:C,FF,FF00FF00,FF0000FF]No", u"[:C,FF"}, 0);
  EXPECT_EQ(Value(), u"Yes");
  EXPECT_EQ(First().GetContentChild()->GetForegroundColor(), 0xFF00FF00);
  Press(Key::Enter);
  const auto row = FindShownText(u"No");
  ASSERT_TRUE(row);
  EXPECT_EQ(row->Text, u"No");
  // This pixel near the right edge of the row has the second colour, which is the background; the
  // first one colours the text.
  EXPECT_EQ(PixelAt(row->Place.Right - 5, row->Place.Top + 5), 0xFF0000FF);
  EXPECT_TRUE(Shows(u"[:C,FF"));
}

TEST_F(ComboBox, IgnoresKeysWithoutOptionsAndAnIndexBeyondThem) {
  // Without options these keys must have no effect and report nothing.
  Press(u'+', Key::Enter, Key::End, Key::PageUp, Key::Enter, Key::Esc);
  Offer(First(), Numbered(2), 1);
  // Two options allow the indexes 0 and 1, so 2 is ignored and the earlier selection stays.
  First().SetBoundValue(WidgetValue::FromNumber(2));
  EXPECT_EQ(Value(), u"Option 01");
  EXPECT_THAT(Events(), IsEmpty());
}

using DropDownList = WidgetBench;

TEST_F(DropDownList, KeepsItsHeightAndNoRowOfAnEarlierList) {
  auto& list = AddOwned<CDropDownListWidget>(Root(), {ATTR_WIDTH(300), ATTR_HEIGHT(200), ATTR_LIST_AUTO_SIZE(false)});
  Focus(list);
  Offer(list, Numbered(30), 29);
  // The shorter list replaces one whose selection was 29, so neither its rows nor its selection
  // may survive.
  Offer(list, Numbered(2), 0);
  RunPass();
  EXPECT_EQ(list.GetView()->GetHeight(), 208);
  EXPECT_EQ(ShownTexts().size(), 2);
  // The step from 0 chooses 1; End then goes to the last row, also 1, and Enter chooses it again.
  Press(u'+', Key::End, Key::Enter);
  EXPECT_THAT(Events(), ElementsAre(Chose(1), Chose(1)));
}

// As "VELK SSD 860 QM00011 (96MB)", never "VELK SSD 8" and "60".
TEST_F(DropDownList, ARowBreaksALongNameBetweenItsWords) {
  auto& list = Add<CVerticalListContainer>(Root(), {ATTR_WIDTH(150), ATTR_HEIGHT(200)});
  auto& row = Add<CDropDownOptionWidget>(list.GetContentChild());
  row.ShowOption(u"VELK SSD 860 QM00011 (96MB)", {.FontSize = 14});
  CTextObject& text = row.GetTextObject();
  const auto lines = text.GetLayout().Lines();
  // Without a second line the loop below would check nothing.
  ASSERT_GT(lines.size(), 1);
  // The last line is left out because it ends with the text and has no space after it.
  for (const auto& line : lines.first(lines.size() - 1)) EXPECT_EQ(text.GetText()[line.End], u' ');
}

TEST_F(DropDownList, CancelsOnEscAndOnAClickElsewhereButNotOnItsRows) {
  auto& list = AddOwned<CDropDownListWidget>(Root(), {ATTR_WIDTH(300), ATTR_CANCEL_ON_PRESS(true)});
  Offer(list, Numbered(3), 0);
  Focus(list);
  // The list stays in place after each report, so one instance can show all three outcomes.
  Click(u"Option 01");
  Click(600, 600);
  Press(Key::Esc);
  EXPECT_THAT(Events(), ElementsAre(Chose(1), Heard(WIDGET_EVENT_CANCEL), Heard(WIDGET_EVENT_CANCEL)));
}

}  // namespace
