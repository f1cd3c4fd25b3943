#include "gui/toolkit/text/text_object.h"
#include "gui/toolkit/widgets/clock_widget.h"
#include "gui/toolkit/widgets/date_time_fields.h"
#include "gui/toolkit/widgets/note_editor.h"
#include "tests/gui/toolkit/widgets/widget_bench.h"

namespace {

EFI_TIME Moment(UINT16 year, UINT8 month, UINT8 day, UINT8 hour = 23, UINT8 minute = 59, UINT8 second = 59) {
  EFI_TIME time = {};
  std::tie(time.Year, time.Month, time.Day) = std::tie(year, month, day);
  std::tie(time.Hour, time.Minute, time.Second) = std::tie(hour, minute, second);
  return time;
}

using Clock = WidgetBench;

TEST_F(Clock, FollowsTheRealTimeClockAndDrawsOnlyWhenItChanges) {
  const EFI_TIME time = Moment(2024, 2, 28, 23, 59, 58);
  ASSERT_EQ(gRuntimeServices->SetTime(&time), EFI_SUCCESS);
  Add<CClockWidget>(Root(), {ATTR_WIDTH(170), ATTR_HEIGHT(36)});
  RunPass();
  EXPECT_TRUE(Shows(u"28/02/2024") && Shows(u"23:59") && Shows(u"Wednesday"));
  Wait(2200);
  EXPECT_TRUE(Shows(u"29/02/2024") && Shows(u"00:00") && Shows(u"Thursday"));
  const UINT64 copied = PixelsCopied();
  Wait(500);
  EXPECT_EQ(PixelsCopied(), copied);

  host::RealTimeClock::Get().Calls().Arm(EFI_DEVICE_ERROR);
  Wait(200);
  EXPECT_TRUE(Shows(u"--:--"));
  EXPECT_FALSE(Shows(u"Sunday") || Shows(u"Thursday"));
}

TEST_F(Clock, ReportsClicksAndEnterUnlessItIsInactive) {
  auto& clock = AddOwned<CClockWidget>(Root(), {ATTR_WIDTH(170), ATTR_HEIGHT(36), ATTR_ICON_ID(0x77)});
  EXPECT_EQ(PictureAt(clock, 160, 9), 0x77u);
  Focus(clock);
  Click(100, 20);
  Click(160, 9);
  Press(Key::Enter);
  EXPECT_EQ(Events(), std::vector<Heard>(3, Heard(WIDGET_EVENT_ACTIVATE)));
  SetState(clock, ITEM_STATE_INACTIVE);
  Click(100, 20);
  Click(160, 9);
  EXPECT_THAT(Events(), IsEmpty());
}

class Picker : public WidgetBench {
 protected:
  template <typename Widget>
  CPickerWidget& AddPicker(VALUE_FORMAT format, const EFI_TIME& time) {
    auto& picker = AddOwned<Widget>(
        Root(), {ATTR_WIDTH(180), ATTR_AUTO_HEIGHT(true), ATTR_PICKER_COLUMN_WIDTH(60), ATTR_PICKER_COLUMN_HEIGHT(30),
                 ATTR_PICKER_UP_IMAGE_ID(0x11), ATTR_PICKER_UP_HOVER_IMAGE_ID(0x12), ATTR_PICKER_DOWN_IMAGE_ID(0x21)});
    picker.SetValueFormat(format);
    picker.SetBoundValue(WidgetValue::FromTime(time));
    Focus(picker);
    return picker;
  }

  static Heard Picked(const EFI_TIME& time) { return {WIDGET_EVENT_ACTIVATE, WidgetValue::FromTime(time)}; }
  const Heard kOpened{WIDGET_EVENT_TIMER, PICKER_OPENED};
  const Heard kClosed{WIDGET_EVENT_TIMER, PICKER_CLOSED};
};

TEST_F(Picker, StepsThroughTheCalendar) {
  CPickerWidget& picker = AddPicker<CDateWidget>(VALUE_FORMAT_DATE, {});
  const struct {
    EFI_TIME From;
    std::vector<Key> Keys;
    EFI_TIME To;
  } cases[] = {
      {Moment(2003, 2, 28), {Key::Up}, Moment(2003, 2, 1)},
      {Moment(2000, 2, 1), {Key::Down}, Moment(2000, 2, 29)},
      {Moment(2100, 2, 1), {Key::Down}, Moment(2100, 2, 28)},
      {Moment(2023, 1, 31), {Key::Right, Key::Up}, Moment(2023, 2, 28)},
      {Moment(2023, 1, 31), {Key::Right, Key::Down}, Moment(2023, 12, 31)},
      {Moment(2024, 2, 29), {Key::Left, Key::Up}, Moment(2025, 2, 28)},
      {Moment(2100, 5, 5), {Key::Left, Key::Up, Key::Right, Key::Up}, Moment(1990, 5, 6)},
      {Moment(2150, 5, 5), {Key::Left, Key::Down}, Moment(2149, 5, 5)},
  };
  for (const auto& test : cases) {
    picker.SetBoundValue(WidgetValue::FromTime(test.From));
    Press(Key::Enter);
    for (const Key key : test.Keys) Press(key);
    Press(Key::Enter);
    EXPECT_THAT(Events(), ElementsAre(kOpened, Picked(test.To), kClosed)) << &test - cases;
  }
}

TEST_F(Picker, ATimeIsPickedWithThePointer) {
  CPickerWidget& picker = AddPicker<CTimeWidget>(VALUE_FORMAT_TIME, Moment(2024, 3, 4));
  const INT32 closedHeight = picker.GetView()->GetHeight();
  Press(Key::Enter);
  EXPECT_EQ(picker.GetView()->GetHeight(), 120);
  Click(30, 15);
  Click(90, 75);
  Click(150, 15);
  EXPECT_EQ(PictureAt(picker, 30, 5), 0x11u);
  EXPECT_EQ(PictureAt(picker, 125, 5), 0x12u);
  EXPECT_TRUE(Shows(u" 58 "));
  Click(u"Set");
  EXPECT_THAT(Events(), ElementsAre(kOpened, Picked(Moment(2024, 3, 4, 0, 58, 0)), kClosed));
  EXPECT_EQ(picker.GetView()->GetHeight(), closedHeight);
  EXPECT_TRUE(picker.IsFocused());
}

TEST_F(Picker, EveryOtherWayOutKeepsTheValue) {
  CPickerWidget& picker = AddPicker<CDateWidget>(VALUE_FORMAT_DATE, Moment(2024, 3, 4));
  Press(Key::Enter, Key::Up, Key::Esc, Key::Enter, Key::Up);
  Click(500, 500);
  Press(Key::Enter, Key::Up);
  Click(u"Cancel");
  EXPECT_THAT(Events(),
              ElementsAre(kOpened, kClosed, kOpened, kClosed, kOpened, Heard(WIDGET_EVENT_ACTIVATE), kClosed));
  EXPECT_EQ(picker.GetBoundValue().AsTime().Day, 4);
  EXPECT_EQ(GetFocusList().MoveFocus(FOCUS_MOVE_LAST), picker.GetView());
  SetState(picker, ITEM_STATE_INACTIVE);
  EXPECT_FALSE(picker.OnAction(TUI_ACT_SELECT));
}

class NoteEditor : public WidgetBench {
 protected:
  void Edit(std::u16string_view note, UINT16 maximum = 100) {
    mEditor.SetQuestionData(StringLimits{0, maximum});
    SetText(mEditor, note);
    Focus(mEditor);
  }
  std::u16string Leave() {
    GetFocusList().DropFocus(*mEditor.GetView());
    return mEditor.GetBoundValue().AsText();
  }

  CNoteEditorWidget& mEditor = AddOwned<CNoteEditorWidget>(Root(), {ATTR_WIDTH(300), ATTR_HEIGHT(450)});
};

TEST_F(NoteEditor, TypesAtTheCaret) {
  Edit(u"11\n22");
  Press(Key::Left, Key::Backspace, Key::Up, Key::Right, Key::Down, Key::Down);
  Type(u"+ ");
  Press(Key::Enter, Key::Esc, Key::Tab, Key::Tab.With(EFI_LEFT_SHIFT_PRESSED));
  Click(1, 5);
  Type(u"a");
  Click(5, 400);
  Press(Key::Right, Key(u'z'));
  EXPECT_EQ(Leave(), u"a11\n2+ \n2z");
  EXPECT_THAT(Events(), IsEmpty());
}

TEST_F(NoteEditor, AFullNoteTakesNoMoreAndAnEmptiedOneIsNotKept) {
  Edit(u"abc", 2);
  Press(Key(u'x'), Key::Right, Key::Backspace, Key(u'y'));
  EXPECT_EQ(Leave(), u"yb");
  Focus(mEditor);
  Press(Key::Right, Key::Backspace, Key::Backspace);
  EXPECT_EQ(Leave(), u"yb");
}

TEST_F(NoteEditor, OnlyAnInsertionIsUndoneForTheLineLimit) {
  Edit(u"1\n2\n3\n4\n5\n6\n7\n8\n9\n10\n");
  Click(5, 449);
  Press(Key::Right, Key::Backspace, Key::Backspace, Key::Backspace, Key::Backspace);
  EXPECT_FALSE(Shows(u"limit the lines to 9 maximum."));
  Press(Key::Enter);
  EXPECT_TRUE(Shows(u"limit the lines to 9 maximum."));
  EXPECT_EQ(Leave(), u"1\n2\n3\n4\n5\n6\n7\n8\n9");
}

}  // namespace
