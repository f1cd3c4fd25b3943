/*
 * Operates the text-mode controls by simulated keys and mouse actions, and checks the screen, the
 * cached value and what the driver or clock received. Most tests open a form of the card, press
 * keys through the whole application and read the result back; a few build a control by hand and
 * call HandleAction on it directly. Focus and open entries carry over from one Press to the next,
 * so the steps within a test depend on their order. A driver callback can refuse a change, which
 * must leave the old value in place.
 */
#include <gmock/gmock.h>

#include "board/setup/form_ids.h"
#include "engine/core/options/legacy_order.h"
#include "engine/text/application/controls/edit_control.h"
#include "engine/text/application/controls/overrides.h"
#include "engine/text/dialogs/popup_edit.h"
#include "tests/engine/text/application/text_setup.h"
#include "tests/support/legacy_bios.h"
#include "tests/support/load_option.h"

namespace {

using namespace tools;
using testing::ElementsAre;

class TextControls : public TextSetup {
 protected:
  void ExpectRangeError() {
    // Expects the error box to be open, and closes it with Enter so that the next key goes to the
    // control again.
    EXPECT_TRUE(Shows(kStrInvalidInputRange));
    Press(Key::Enter);
  }
  void RefuseChanges() {
    // Stays in force for the rest of the test unless another callback is set, so it comes after
    // the changes that should succeed.
    card.OnCallback = [](const auto&) { return EFI_ACCESS_DENIED; };
  }
  static void SetClock(UINT16 year, UINT8 month, UINT8 day, UINT8 hour = 8) {
    const EFI_TIME time{.Year = year, .Month = month, .Day = day, .Hour = hour};
    ASSERT_EQ(gRuntimeServices->SetTime(&time), EFI_SUCCESS);
  }
  static std::string Now() {
    EFI_TIME now{};
    Ignore(gRuntimeServices->GetTime(&now, nullptr));
    return Narrow(FormatWideString(u"%04d-%02d-%02d %02d:%02d", now.Year, now.Month, now.Day, now.Hour, now.Minute));
  }
};

TEST_F(TextControls, OneOfStepsListsAndFollowsConditionsAndItsDriver) {
  OpenCard({
      OneOf(u"Speed", Card(0), {u"Auto", u"Slow", u"Fast"}).Interactive(5).ResetRequired(),
      SuppressIf(Equals(Card(0), 2), {Checkbox(u"Quiet", Card(1))}),
      GrayOutIf(Equals(Card(0), 2), {Checkbox(u"Save power", Card(2))}),
      Checkbox(u"Fixed", Card(3)).ReadOnly(),
  });
  // Stepping back from the first option goes round to the last. Its value 2 hides Quiet and grays
  // Save power.
  Press(u'-');
  EXPECT_EQ(Value(u"Speed"), "[Fast]");
  EXPECT_THAT(card.Actions, ElementsAre(EFI_BROWSER_ACTION_CHANGING, EFI_BROWSER_ACTION_CHANGED));
  EXPECT_TRUE(gResetPending);
  EXPECT_FALSE(Shows(u"Quiet"));
  EXPECT_EQ(AttributeAt(40, RowOf(u"Save power")), 0x78);
  // Down passes over the grayed Save power. Fixed takes the focus but, being read-only, not the
  // plus.
  Press(Key::Down, u'+');
  EXPECT_EQ(Focus(), u"Fixed");
  EXPECT_EQ(Cached(u"Fixed"), 0);

  // Down goes round to Speed, where Esc closes the list and drops the choice made in it.
  Press(Key::Down, Key::Enter, Key::Up);
  Press(Key::Esc);
  EXPECT_EQ(Cached(u"Speed"), 2);
  Press(Key::Enter, Key::Up, Key::Enter);
  EXPECT_EQ(Value(u"Speed"), "[Slow]");
  EXPECT_FALSE(Shows(u"Auto"));
  RefuseChanges();
  Press(u'+');
  EXPECT_EQ(Value(u"Speed"), "[Slow]");
}

TEST_F(TextControls, AListOfFortyOptionsScrollsPagesAndWraps) {
  std::vector<Option> options;
  for (UINT64 index = 0; index < 40; ++index) options.emplace_back(FormatWideString(u"Option %d", index), index);
  OpenCard({OneOf(u"Many", Card(0), options)});
  // 21 rows of 31, and a column more for the bar.
  Press(Key::Enter);
  // Options 0 to 18 fill rows 6 to 24, and the bottom border follows in row 25.
  EXPECT_EQ(TextAt(42, 6, 16), u"│ Option 0    ▲│");
  EXPECT_EQ(TextAt(42, 24, 16), u"│ Option 18   ▼│");
  EXPECT_EQ(TextAt(42, 25, 16), u"└──────────────┘");
  // A page moves 18 options, so one more Down gives 19. Later two PageUps reach the first option,
  // and Up goes round to the last.
  Press(Key::PageDown, Key::Down, Key::Enter);
  EXPECT_EQ(Value(u"Many"), "[Option 19]");
  Press(Key::Enter, Key::PageUp, Key::PageUp, Key::Up, Key::Enter);
  EXPECT_EQ(Value(u"Many"), "[Option 39]");
}

TEST_F(TextControls, OneOfReplacesAValueThatNoOptionHasInFull) {
  // The stored 0xEEEEEEEE matches no option. Default then takes its declared default, and Lowest,
  // which has none, the smallest option value and not the one listed first.
  std::ranges::fill(card.Storage, 0xEE);
  // Both values end in the word 0x0001, so only a comparison of all 32 bits tells them apart.
  const std::vector<Option> options = {{u"High", 0x20001}, {u"Low", 0x10001}};
  OpenCard({OneOf(u"Default", Card(0, 4), options).Default(0x20001), OneOf(u"Lowest", Card(4, 4), options)});
  EXPECT_EQ(Cached(u"Default"), 0x20001);
  EXPECT_EQ(Cached(u"Lowest"), 0x10001);
}

// Boot and driver options are twins.
class OrderSlots : public TextControls, public testing::WithParamInterface<std::u16string_view> {
 protected:
  std::string Slots(int first, int second) {
    const auto slot = [this](int number) { return Value(FormatWideString(u"%s Option #%d", GetParam(), number)); };
    return slot(first) + slot(second);
  }
};

INSTANTIATE_TEST_SUITE_P(, OrderSlots, testing::Values(u"Boot", u"Driver"),
                         [](const auto& info) { return Narrow(info.param); });

TEST_P(OrderSlots, PlusAndMinusMoveAnOption) {
  for (const UINT16 number : {0, 1, 2}) {
    // Options 0 and 1 are active and option 2 is not, which is why the third slot reads Disabled.
    const auto option = LoadOption(FormatWideString(u"System %d", number), Partition(number), number < 2, {});
    Variables().Set(FormatWideString(u"%s%04X", GetParam(), number), EFI_GLOBAL_VARIABLE, option);
  }
  OpenBoardForm(board::kFormBoot);
  MoveTo(FormatWideString(u"%s Option #1", GetParam()));
  // Plus does nothing in the first slot, and minus swaps it with the second. The focus stays on
  // the slot and does not follow the option.
  Type(u"+-");
  EXPECT_EQ(Slots(1, 2), "[System 1][System 0]");
  // System 0 is now the last active option, so minus must not move it behind the disabled slot.
  Press(Key::Down, u'-');
  EXPECT_EQ(Slots(2, 3), "[System 0][Disabled]");
  Press(u'+');
  EXPECT_EQ(Slots(1, 2), "[System 0][System 1]");
}

TEST_F(TextControls, PlusAndMinusMoveALegacyDevice) {
  LegacyBios bios{*this};
  const UINT32 hardDisks = LegacyBios::kHardDisk;
  const auto group = DevicePath().Append({BBS_DEVICE_PATH, BBS_BBS_DP, BytesOf(hardDisks)});
  Variables().Set(u"Boot0001", EFI_GLOBAL_VARIABLE, LoadOption(u"Hard disks", group, 1, {}));
  Variables().Set(u"BootOrder", EFI_GLOBAL_VARIABLE, BytesOf(UINT16{1}));
  // One group: the type as two words, the length 10 (2 + 4 * 2), and the four devices.
  const UINT16 order[] = {LegacyBios::kHardDisk, 0, 10, 1, 2, 3, 4};
  Variables().Set(u"LegacyDevOrder", kLegacyDevOrderGuid, BytesOf(order));
  OpenBoardForm(board::kFormBoot);
  MoveTo(u"Boot Option #1");
  Press(Key::Down, Key::Enter);
  const auto shown = [this] {
    std::string names;
    for (const CHAR16* slot : {u"Boot Option #1", u"Boot Option #2", u"Boot Option #3", u"Boot Option #4"}) {
      names += Value(slot).substr(0, 12) + "|";
    }
    return names;
  };
  ASSERT_EQ(shown(), "[Primary Mas|[Primary Sla|[Secondary M|[Secondary S|");
  // Minus in slot 1 puts the primary slave first. In slot 3, minus brings up the secondary slave,
  // and plus then moves that one to slot 2, because the focus remains on the slot.
  Type(u"+-");
  Press(Key::Down, Key::Down, u'-', u'+');
  EXPECT_EQ(shown(), "[Primary Sla|[Secondary S|[Primary Mas|[Secondary M|");
}

TEST_F(TextControls, ChoosingALanguageRedrawsInIt) {
  OpenBoardForm(board::kFormMain);
  const std::u16string next = gLanguageList.at(1).Name;
  Press(u'+');
  EXPECT_TRUE(Shows(u"[" + next + u"]"));
  // Reads the stored variable: the choice of a language is kept at once, without a save.
  EXPECT_EQ(AsciiTextIn(VariableReadByIndex(SETUP_VAR_LANGUAGE)), gLanguageList[1].Code);
}

TEST_F(TextControls, NumbersAreTypedSteppedAndKeptInRange) {
  // The first two bytes are 0xFFFE, or -2 as a signed word. The third is -128, outside -5 to 5, so
  // Trim starts from its default -3.
  card.Storage[0] = 0xFE;
  card.Storage[1] = 0xFF;
  card.Storage[2] = 0x80;
  OpenCard({
      Numeric(u"Offset", Card(0, 2), static_cast<UINT16>(-10), 10, 5).Signed().Interactive(5),
      Numeric(u"Trim", Card(2), static_cast<UINT8>(-5), 5).Signed().Default(static_cast<UINT8>(-3)),
      Numeric(u"Mask", Card(4, 2), 0, 0xFFF, 0).Hexadecimal(),
      Numeric(u"Huge", Card(8, 8), 0, UINT64_MAX),
  });
  EXPECT_EQ(Value(u"Offset"), "-2");
  EXPECT_EQ(Value(u"Trim"), "-3");
  // In steps of 5, the first minus gives -7 and the second would give -12, below the minimum of
  // -10, so it is ignored. Four pluses likewise give -2, 3 and 8 but not 13.
  Type(u"--");
  EXPECT_EQ(Value(u"Offset"), "-7");
  Type(u"++++");
  EXPECT_EQ(Value(u"Offset"), "8");
  Answer(u"11");
  ExpectRangeError();
  EXPECT_EQ(Value(u"Offset"), "8");
  // The letter is not taken, and -9 is stored in 16 bits as 0xFFF7.
  Press(Key::Backspace, u'-', u'a', u'9', Key::Enter);
  EXPECT_EQ(Cached(u"Offset"), 0xFFF7);
  RefuseChanges();
  Answer(u"3");
  EXPECT_EQ(Value(u"Offset"), "-9");

  // The error box's own key must not be taken for the user's.
  Press(Key::Down, u'6', Key::Down, Key::Esc);
  EXPECT_EQ(Focus(), u"Mask");
  // With a step of 0 the plus changes nothing, and G is not a hexadecimal digit. Down stores the
  // entry as Enter would.
  Type(u"+aGF");
  Press(Key::Down);
  EXPECT_EQ(Cached(u"Mask"), 0xAF);

  // This is 2^64 + 1, which would pass as 1 if the overflow went unnoticed. The next number is the
  // largest that fits, and plus must not carry it round to 0.
  Answer(u"18446744073709551617");
  ExpectRangeError();
  Answer(u"18446744073709551615");
  Press(u'+');
  EXPECT_EQ(Value(u"Huge"), "18446744073709551615");
}

TEST_F(TextControls, StringsKeepToTheirLengthAndTheirDriver) {
  OpenCard({String(u"Name", Card(0, 16), 3).Interactive(5)});
  Press(Key::Enter);
  // Two characters are fewer than the minimum of three, so the entry is refused before the driver
  // is asked.
  Answer(u"ab");
  ExpectRangeError();
  EXPECT_TRUE(card.Actions.empty());
  Press(Key::Enter);
  Type(u"basalt");
  Press(Key::Enter);
  EXPECT_EQ(Value(u"Name"), "basalt");

  // Two ways to lose an edit: Esc drops the x, and the driver's refusal drops the Backspace.
  Press(Key::Enter, u'x', Key::Esc);
  RefuseChanges();
  Press(Key::Enter, Key::Backspace, Key::Enter);
  EXPECT_EQ(Value(u"Name"), "basalt");
}

TEST_F(TextControls, AClickBesideThePopupEditCancelsIt) {
  OpenCard({String(u"Name", Card(0, 16))});
  TUI_POPUP_EDIT edit;
  ASSERT_EQ(edit.Initialize(card.Control(u"Name")), EFI_SUCCESS);
  ASSERT_EQ(edit.Draw(), EFI_SUCCESS);
  bool cancelled = false;
  edit.SetCallback([&](const auto& request) { cancelled = std::holds_alternative<TUI_REQUEST_CANCEL>(request); });
  // The first click falls on the field's own first column and the second just left of it, where it
  // cancels.
  for (const UINTN column : {edit.Column, edit.Column - 1}) {
    TUI_ACTION click = Mouse(MouseEvent::Click, column, edit.Row);
    Ignore(edit.HandleAction(click));
    EXPECT_EQ(cancelled, column != edit.Column);
  }
}

// The numeric control's base, on its own.
TEST_F(TextControls, TheBareEditFieldMasksAPasswordAndTakesOnlyDigitsOfANumber) {
  // UTF-16 text "ab" in a field of 8 bytes.
  card.Storage[0] = 'a';
  card.Storage[2] = 'b';
  OpenCard({Password(u"Secret", Card(0, 8)), Numeric(u"Level", Card(8), 0, 99)});
  TUI_EDIT_CONTROL secret;
  ASSERT_EQ(secret.Initialize(card.Control(u"Secret")), EFI_SUCCESS);
  std::vector<UINT8> stored;
  secret.SetCallback([&](const auto& request) {
    const Bytes value = std::get<TUI_REQUEST_STORE_VALUE>(request).Value;
    // Copies the bytes during the call, since the request holds only a view of them.
    stored.assign(value.begin(), value.end());
  });
  secret.SetPosition(3, 20);
  secret.SetDimensions(60, 1);
  ASSERT_EQ(secret.SetFocus(true), EFI_SUCCESS);
  const auto field = [&] {
    Ignore(secret.Draw());
    ScreenFlush();
    return Narrow(TextAt(secret.Column + gTuiPromptColumnWidth, 20, 4));
  };
  const auto press = [&](CHAR16 character) {
    TUI_ACTION key{.Kind = TUI_KIND_KEY};
    key.Key.Key.UnicodeChar = character;
    return secret.HandleAction(key);
  };
  EXPECT_EQ(field(), "**  ");
  EXPECT_EQ(press(u'x'), EFI_UNSUPPORTED);
  EXPECT_EQ(press(CHAR_BACKSPACE), EFI_SUCCESS);
  EXPECT_EQ(field(), "*   ");
  EXPECT_EQ(press(CHAR_CARRIAGE_RETURN), EFI_SUCCESS);
  // The whole field is stored with zeros behind the text, so nothing of the erased b remains.
  EXPECT_THAT(stored, ElementsAre('a', 0, 0, 0, 0, 0, 0, 0));

  TUI_EDIT_CONTROL level;
  ASSERT_EQ(level.Initialize(card.Control(u"Level")), EFI_SUCCESS);
  TUI_ACTION digit{.Kind = TUI_KIND_KEY};
  digit.Key.Key.UnicodeChar = u'5';
  // A digit opens the popup, and the Esc sent to the control afterwards reaches the popup and
  // closes it.
  EXPECT_EQ(level.HandleAction(digit), EFI_SUCCESS);
  EXPECT_TRUE(level.PopupOpen);
  digit.Key.Key = {SCAN_ESC, 0};
  EXPECT_EQ(level.HandleAction(digit), EFI_SUCCESS);
  EXPECT_FALSE(level.PopupOpen);
}

TEST_F(TextControls, OrderedListMovesByKeyAndByDragging) {
  card.Storage[0] = 3;
  card.Storage[2] = 1;
  card.Storage[4] = 2;
  OpenCard({OrderedList(u"Ports", Card(0, 6), {{u"One", 1}, {u"Two", 2}, {u"Three", 3}})});
  EXPECT_EQ(Value(u"Ports") + Value(u"Ports", 1) + Value(u"Ports", 2), "[Three][One][Two]");
  Press(Key::Enter, u'+', u'-');
  Press(Key::Enter);
  // The first entry lies in the lowest word, so this reads 1, 3, 2: plus could not raise Three any
  // further, and minus moved it down by one.
  EXPECT_EQ(Cached(u"Ports"), 0x0002'0003'0001);

  // The frames pass on no mouse actions. The list's rows are 14 to 16, and its middle one is marked.
  Press(Key::Enter);
  // The marked Three follows the pointer through the rows and ends up last.
  for (const UINTN row : {14, 15, 16}) {
    TUI_ACTION drag = Mouse(MouseEvent::Drag, 50, row);
    Ignore(Focused()->HandleAction(drag));
  }
  Press(Key::Enter);
  EXPECT_EQ(Value(u"Ports") + Value(u"Ports", 1) + Value(u"Ports", 2), "[One][Two][Three]");
}

TEST_F(TextControls, TimeIsTypedAndStepped) {
  OpenCard({Time(u"Time")});
  SetClock(2024, 3, 31);
  Press(u'1');
  EXPECT_TRUE(Shows(u"[81:00:"));
  // Esc drops the 81, and the entry with the 9 is out of range as well, so the hour stays 8. Enter
  // still goes on to the minutes.
  Press(Key::Esc, u'9', Key::Enter);
  EXPECT_EQ(Now(), "2024-03-31 08:00");
  // The minutes go from 00 round to 59 without touching the hour, and Shift+Tab leads back to the
  // hour.
  Press(u'-', Key::Tab.With(EFI_LEFT_SHIFT_PRESSED), u'2', u'3', Key::Tab);
  EXPECT_EQ(Now(), "2024-03-31 23:59");
  // Two Enters pass the minutes and the seconds. The hour then goes from 23 to 0 and the date
  // stays the same.
  Press(Key::Enter, Key::Enter, u'+');
  EXPECT_EQ(Now(), "2024-03-31 00:59");
}

TEST_F(TextControls, DateFitsTheDayToTheMonth) {
  OpenCard({Date(u"Date"), Date(u"Due", Card(0, 4)).Interactive(5)});
  SetClock(2024, 3, 31);
  // March becomes February, and day 31 is cut to 29, the last one in 2024.
  Press(u'-', Key::Tab, Key::Tab);
  EXPECT_EQ(Value(u"Date"), "[Thu 02/29/2024]");
  // 2025 has no 29 February, and here the day becomes the 1st.
  Press(u'+', Key::Esc);
  EXPECT_EQ(Value(u"Date"), "[Sat 02/01/2025]");
  Answer(u"2031");
  EXPECT_EQ(Now(), "2031-02-01 08:00");
  SetClock(9999, 12, 31);
  // The year stays at 9999, the largest it can take.
  Press(Key::Tab, Key::Tab, u'+', Key::Down);
  EXPECT_EQ(Now(), "9999-12-31 08:00");

  Answer(u"07");
  // A date kept in the card's store may be incomplete: the month lies in the third byte, while
  // year and day remain 0. The clock is not involved.
  EXPECT_EQ(Cached(u"Due"), 0x00'07'0000);
  EXPECT_THAT(card.Actions, ElementsAre(EFI_BROWSER_ACTION_CHANGING, EFI_BROWSER_ACTION_CHANGED));
}

TEST_F(TextControls, ActionsAndResetButtons) {
  // Addressed to the card's store.
  const std::u16string configuration =
      u"GUID=6e0a1f5dc427394b9e816a0c3f7b52d4&NAME=0043006100720064&PATH=01040500017fff0400&OFFSET=2&WIDTH=1&VALUE=7";
  OpenCard({Action(u"Calibrate", configuration).Interactive(5).ResetRequired(),
            Numeric(u"Level", Card(0), 0, 9).Default(4), ResetButton(u"Reset", 0), Numeric(u"Gain", Card(2), 0, 9)});
  // The string writes 7 to the byte at offset 2, which belongs to Gain. The cache has to follow,
  // or the next save would route the old value.
  Press(Key::Enter);
  EXPECT_THAT(card.Actions, testing::Contains(EFI_BROWSER_ACTION_CHANGING));
  EXPECT_THAT(card.Routed, ElementsAre(configuration));
  EXPECT_EQ(Cached(u"Gain"), 7) << "or a save would undo it";
  EXPECT_TRUE(gResetPending);
  Press(Key::Down, u'7', Key::Down, Key::Enter);
  EXPECT_EQ(Value(u"Level"), "4");
}

TEST_F(TextControls, RefreshesValuesButNotUnderAnEntry) {
  OpenCard({
      Numeric(u"Level", Card(0), 0, 99),
      OneOf(u"Speed", Card(1), {u"Off", u"Slow", u"Fast"}).RefreshEvery(1),
      SuppressIf(Equals(Card(0), kRefreshingActionKey), {Action(u"Poll").Interactive(5).RefreshEvery(1)}),
  });
  // Changes the driver's setting behind the cache, so that only the refresh can bring it to the
  // screen.
  card.Storage[1] = 1;
  Wait(1s);
  EXPECT_EQ(Value(u"Speed"), "[Slow]");
  EXPECT_THAT(card.Actions, testing::Contains(EFI_BROWSER_ACTION_CHANGING));
  // Begins an entry in Level. While it is open the refresh waits, so Speed stays at 1 although the
  // driver now has 2.
  Press(u'1');
  card.Storage[1] = 2;
  Wait(1s);
  EXPECT_EQ(Cached(u"Speed"), 1);
}

TEST_F(TextControls, TheBoardsHookBlanksDatesAndNumbers) {
  OpenCard({Numeric(u"Level", Card(0), 0, 9), Date(u"Day"), Time(u"Hour")});
  SetClock(2024, 3, 5);
  TuiInstallDateTimeOverrides();
  // The override leaves Level undrawn and keeps the typed 7 from being stored.
  Answer(u"7");
  EXPECT_FALSE(RowOf(u"Level") || RowOf(u"Day"));
  EXPECT_EQ(Cached(u"Level"), 0);
  // The typed month 11 is ignored too, but Enter goes on to the day, which plus still steps from 5
  // to 6.
  Press(Key::Down, u'1', u'1', Key::Enter, u'+', Key::Down);
  // The double click is accepted although it lies beside the control, and the 15 typed after it
  // goes to the minutes, not the hour.
  TUI_ACTION besideTheControl = Mouse(MouseEvent::DoubleClick, 90, RowOf(u"Hour"));
  EXPECT_EQ(Focused()->HandleAction(besideTheControl), EFI_SUCCESS);
  Answer(u"15");
  EXPECT_EQ(Now(), "2024-03-06 08:15");
}

}  // namespace
