/*
 * Drives a label, a text button, a button with a trailing icon and a switch with simulated
 * pointer, key and focus input, then compares the reported events and the pixels or texts on show.
 * Three of the fixture names are aliases of one class and only group the tests, while the switch
 * has a fixture of its own. Events() hands over what was reported since its previous call, so a
 * test can check one stage after another. Pointer moves build on each other, since each starts
 * where the last one left the pointer.
 */
#include "gui/toolkit/text/text_object.h"
#include "gui/toolkit/widgets/label.h"
#include "gui/toolkit/widgets/switch.h"
#include "gui/toolkit/widgets/text_button.h"
#include "gui/toolkit/widgets/text_button_with_icon.h"
#include "tests/gui/toolkit/widgets/widget_bench.h"

namespace {

using Label = WidgetBench;
using TextButton = WidgetBench;
using ButtonWithIcon = WidgetBench;

TEST_F(Label, GrowsWithItsTextAndVanishesWithoutOne) {
  auto& label =
      Add<CLabelWidget>(Root(), {ATTR_WIDTH(120), ATTR_AUTO_HEIGHT(true), ATTR_MIN_HEIGHT(40), ATTR_FONT_SIZE(14)});
  // One line needs 18 + 4 = 22, so the minimum of 40 wins; three lines need 58 and exceed it. An
  // empty text gives 0 in spite of the minimum.
  SetText(label, u"Short");
  EXPECT_EQ(label.GetView()->GetHeight(), 40);
  SetText(label, u"One\nTwo\nThree");
  EXPECT_EQ(label.GetView()->GetHeight(), 3 * 18 + 4);
  SetText(label, u"");
  EXPECT_EQ(label.GetView()->GetHeight(), 0);
}

TEST_F(Label, DropsItsOldTextForAnEmptyOneButNotForNoValue) {
  auto& label = Add<CLabelWidget>(Root(), {ATTR_WIDTH(120), ATTR_HEIGHT(30)});
  SetText(label, u"Old");
  // A value without content differs from an empty string: it leaves the old text standing.
  label.SetBoundValue({});
  EXPECT_TRUE(Shows(u"Old"));
  SetText(label, u"");
  EXPECT_FALSE(Shows(u"Old"));
}

TEST_F(Label, ReportsAClickUnlessItIsInactive) {
  auto& label = Add<CLabelWidget>(Root(), {ATTR_WIDTH(120), ATTR_HEIGHT(30)});
  Own(label);
  Click(*label.GetView());
  // The second click reaches an inactive label and must add nothing, hence the single event below.
  SetState(label, ITEM_STATE_INACTIVE);
  Click(*label.GetView());
  EXPECT_THAT(Events(), ElementsAre(Heard(WIDGET_EVENT_LABEL_CLICK)));
}

TEST_F(TextButton, ReportsHoverFocusAndActivationInOrder) {
  auto& button = AddOwned<CTextButtonWidget>(Root(), {ATTR_WIDTH(100), ATTR_HEIGHT(30), ATTR_REPORT_HOVER(true)});
  MovePointer(50, 10);
  // This move stays inside the button, so no second enter report may follow.
  MovePointer(51, 10);
  Focus(button);
  Press(Key::Enter);
  DesktopClearFocus();
  // A leave report is expected before the activation and again before the loss of focus, although
  // the pointer stays on the button throughout.
  EXPECT_THAT(Events(), ElementsAre(Heard(WIDGET_EVENT_POINTER_ENTER, 0), Heard(WIDGET_EVENT_FOCUS_IN, 1),
                                    Heard(WIDGET_EVENT_POINTER_LEAVE, 1), Heard(WIDGET_EVENT_ACTIVATE),
                                    Heard(WIDGET_EVENT_POINTER_LEAVE, 1), Heard(WIDGET_EVENT_FOCUS_OUT, 0)));
}

TEST_F(TextButton, ActivatesOnFocusInPlaceOfAClick) {
  auto& tab = AddOwned<CTextButtonWidget>(Root(), {ATTR_WIDTH(100), ATTR_HEIGHT(30), ATTR_ACTIVATE_ON_FOCUS(true)});
  Focus(tab);
  // Focus() has already activated the button, so the click that follows must not report a second
  // activation.
  Click(*tab.GetView());
  EXPECT_THAT(Events(), ElementsAre(Heard(WIDGET_EVENT_ACTIVATE)));
}

TEST_F(TextButton, ShowsThePictureOfEachState) {
  auto& button =
      AddOwned<CTextButtonWidget>(Root(), {ATTR_WIDTH(100), ATTR_HEIGHT(30), ATTR_IMAGE_ID(1), ATTR_FOCUS_IMAGE_ID(2),
                                           ATTR_HOVER_IMAGE_ID(3), ATTR_HOVER_FOCUS_IMAGE_ID(4)});
  // The pointer starts off the button, and the steps then pass through all four combinations:
  // neither, hover, hover with focus, focus alone.
  MovePointer(500, 500);
  EXPECT_EQ(PictureAt(button), 1);
  MovePointer(50, 10);
  EXPECT_EQ(PictureAt(button), 3);
  Focus(button);
  EXPECT_EQ(PictureAt(button), 4);
  MovePointer(500, 500);
  EXPECT_EQ(PictureAt(button), 2);
}

TEST_F(TextButton, StopsBeingHoveredEvenIfItBecameInactiveUnderThePointer) {
  auto& button = AddOwned<CTextButtonWidget>(Root(), {ATTR_WIDTH(100), ATTR_HEIGHT(30)});
  MovePointer(50, 10);
  SetState(button, ITEM_STATE_INACTIVE);
  Click(50, 10);
  // The leave must be processed in the inactive state too, or the button would still count as
  // hovered once it is usable again.
  MovePointer(500, 500);
  EXPECT_FALSE(button.IsHovered());
  EXPECT_THAT(Events(), IsEmpty());
}

TEST_F(TextButton, SizesItselfToItsTextAndIcon) {
  auto& button = Add<CTextButtonWidget>(Root(), {ATTR_Y(50), ATTR_HEIGHT(30), ATTR_VALUE_AUTO_SIZE(true),
                                                 ATTR_ICON_PLACEMENT(2), ATTR_ICON_SIZE(24), ATTR_ICON_ID(7)});
  SetText(button, u"Fan");
  const INT32 textWidth = button.GetTextObject().MeasureWidth();
  // The text starts at 2 and the icon 3 after its end, at textWidth + 5. With 24 for the icon, 4
  // remain on the right: 2 + 3 + 4 = 9.
  EXPECT_EQ(button.GetView()->GetWidth(), textWidth + 24 + 9);
  EXPECT_EQ(button.GetTextObject().GetView()->GetScreenX(), 2);
  EXPECT_NE(PictureAt(button, textWidth + 4, 15), 7);
  EXPECT_EQ(PictureAt(button, textWidth + 5, 15), 7);
}

TEST_F(ButtonWithIcon, TellsItsTwoButtonsApart) {
  const Heard trailing(WIDGET_EVENT_ACTIVATE, 0), main(WIDGET_EVENT_ACTIVATE, 3);
  Focus(AddOwned<CTextButtonWithIconWidget>(Root(), {ATTR_WIDTH(200), ATTR_HEIGHT(30)}));
  // A double click is one report with Third set and one without it at the same place.
  const auto doubleClick = [this](INT32 x) {
    Report({.X = x, .Y = 10, .Third = true});
    Report({.X = x, .Y = 10});
  };

  // The trailing part begins at x = 178. It answers a single click and the main part a double
  // click, so the swapped gestures here and Enter report nothing.
  Click(177, 10);
  doubleClick(178);
  Press(Key::Enter);
  EXPECT_THAT(Events(), IsEmpty());
  Click(178, 10);
  doubleClick(177);
  EXPECT_THAT(Events(), ElementsAre(trailing, main));
  // F4 stands for the main part and Delete for the trailing one; the turn of the wheel adds no
  // event.
  Press(Key::F4, Key::Delete);
  TurnWheel(1);
  EXPECT_THAT(Events(), ElementsAre(main, trailing));
}

TEST_F(ButtonWithIcon, ShowsItsTrailingIconOnlyUnderThePointer) {
  auto& button = AddOwned<CTextButtonWithIconWidget>(
      Root(), {ATTR_WIDTH(200), ATTR_HEIGHT(30), ATTR_TRAILING_ICON(5), ATTR_TRAILING_ICON_HOVER(6)});
  SetText(button, u"Favourite");
  MovePointer(50, 10);
  EXPECT_EQ(PictureAt(button, 185, 10), 5);
  MovePointer(194, 20);
  EXPECT_EQ(PictureAt(button, 185, 10), 6);
  MovePointer(500, 500);
  EXPECT_EQ(PictureAt(button, 185, 10), 0);
}

// Holds a switch from x = 100 to 220, so its halves meet at 160. Pictures are given for the normal
// and the focused state but none for hover.
class Switch : public WidgetBench {
 protected:
  void Set(bool on) {
    mSwitch.SetBoundValue(WidgetValue::FromNumber(on));
    SetState(mSwitch, ITEM_STATE_NORMAL);
  }

  CSwitchWidget& mSwitch =
      AddOwned<CSwitchWidget>(Root(), {ATTR_X(100), ATTR_WIDTH(120), ATTR_HEIGHT(30), ATTR_SWITCH_ON_NORMAL_IMAGE_ID(1),
                                       ATTR_SWITCH_OFF_NORMAL_IMAGE_ID(2), ATTR_SWITCH_ON_FOCUS_IMAGE_ID(3),
                                       ATTR_SWITCH_OFF_FOCUS_IMAGE_ID(4)});
};

TEST_F(Switch, AsksForTheOtherValueAndWaitsForIt) {
  Set(true);
  EXPECT_TRUE(Shows(u"On") && Shows(u"Off"));
  // x = 159 lies in the half of the current value and asks for nothing. 160 asks for the other
  // value, 0, and 161 must not ask again while the answer is pending. The switch stays on until a
  // new value is bound.
  Click(159, 10);
  Click(160, 10);
  Click(161, 10);
  EXPECT_THAT(Events(), ElementsAre(Heard(WIDGET_EVENT_POINTER_ENTER, 0), Heard(WIDGET_EVENT_ACTIVATE, 0)));
  EXPECT_TRUE(mSwitch.IsOn());

  Set(false);
  Focus(mSwitch);
  Press(Key::Enter);
  SetState(mSwitch, ITEM_STATE_INACTIVE);
  Click(110, 10);
  EXPECT_THAT(Events(), ElementsAre(Heard(WIDGET_EVENT_ACTIVATE, 1)));
}

TEST_F(Switch, ShowsItsValueEvenInAStateWithoutPictures) {
  Set(true);
  EXPECT_EQ(PictureAt(mSwitch), 1);
  Focus(mSwitch);
  // Hover has no picture of its own, so the focused picture for the current value has to remain.
  MovePointer(200, 10);
  EXPECT_EQ(PictureAt(mSwitch), 3);
  Set(false);
  EXPECT_EQ(PictureAt(mSwitch), 4);
}

}  // namespace
