/*
 * Drives setup by keys, typing and pointer, and checks what the screen shows, which form is
 * current and what gets stored. The fixture gives every test its own machine, already in setup, so
 * no test sees another's changes. Review and log write a change in the same way, so ShownChanges
 * reads both, and one list of lines can be expected before a save and after a restart.
 */
#include <gmock/gmock.h>

#include "base/byte_reader.h"
#include "base/byte_writer.h"
#include "base/text.h"
#include "engine/core/forms/records.h"
#include "engine/core/hii_strings.h"
#include "gui/pages/advanced/form_pages.h"
#include "gui/pages/board/favourites.h"
#include "gui/pages/form_navigation.h"
#include "gui/pages/model/main_pages.h"
#include "gui/toolkit/item_base.h"
#include "gui/toolkit/screen_root.h"
#include "resources/strings.h"
#include "tests/support/forms_driver.h"
#include "tests/support/machine.h"
#include "tests/support/shown_texts.h"

namespace {

using testing::ElementsAre;
using Lines = std::vector<std::u16string>;

class AdvancedPage : public testing::Test {
 protected:
  AdvancedPage() { machine.EnterSetup(); }

  // Tells a change line by the "]->[" between its old and new value, as in "Asset Tag []->[Desk
  // 7]". A line that is cut off later than that still counts.
  static Lines ShownChanges() {
    Lines lines;
    for (const ShownText& shown : ShownTexts()) {
      if (shown.Text.find(u"]->[") != shown.Text.npos) lines.push_back(shown.Text);
    }
    return lines;
  }

  // The text has to be on the screen already: value() throws if it is not found, which fails the
  // test.
  void Hover(std::u16string_view text) {
    const ShownText shown = FindShownText(text).value();
    machine.MovePointer(shown.MiddleX(), shown.MiddleY());
  }

  Machine machine;
};

TEST_F(AdvancedPage, HurriedArrowsVisitEveryTabInTurn) {
  std::vector<UINT16> forms;
  // Setup opens on form 10004, so the eighth press, which leads there again, shows that the tabs
  // go round. There is no wait between presses, and each must have changed the form by the time it
  // returns.
  for (int tab = 0; tab < 8; ++tab) {
    machine.Press(Key::Right);
    forms.push_back(gCurrentForm->Page->FormId);
  }
  EXPECT_THAT(forms, ElementsAre(10009, 10010, 10013, 10015, 10017, 10018, 10003, 10004));
  machine.Wait(1s);
  EXPECT_EQ(FindShownText(u"Board Model")->Place.Left, 33);
  EXPECT_FALSE(machine.Shows(u"Discard Changes"));
}

TEST_F(AdvancedPage, OpensOnItsFirstFormAloneAndBuildsAnotherWhenItsTabIsChosen) {
  ASSERT_EQ(gCurrentForm->Page->FormId, 10004);
  for (const auto& page : gSetupPageList) {
    const PAGE_ITEM_NODE* form = AdvancedPageFindFormNode(page->Index);
    // Pages without a node on the advanced page give null and are passed over.
    if (form && form != gCurrentForm) {
      EXPECT_EQ(form->View, nullptr) << "form " << page->FormId << " has widgets";
    }
  }
  machine.Press(Key::Left);
  ASSERT_EQ(gCurrentForm->Page->FormId, kFavouritesFormId);
  EXPECT_TRUE(machine.Shows(u"Memory Frequency"));
  EXPECT_EQ(machine.FocusedPrompt(), u"Memory Frequency");
}

TEST_F(AdvancedPage, ATabReopensItsSubFormAndTheBackRowLeavesIt) {
  machine.GoTo(u"Hot Plug");
  EXPECT_TRUE(machine.Shows(u"Allow drives to be connected"));
  // Leaves the tab and comes back. The sub-form is still open, but the focus is now on its back
  // row, which the click below uses to leave.
  machine.Press(Key::Left, Key::Right);
  machine.Wait(1s);
  EXPECT_FALSE(machine.Shows(u"Allow drives to be connected")) << "the back row has no help";
  machine.Click(u"Advanced\\SATA Configuration");
  EXPECT_EQ(machine.FocusedPrompt(), u"SATA Configuration");
}

TEST_F(AdvancedPage, TheHelpLineFollowsTheFocusFromQuestionToQuestionAndEmptiesOnTheBackRow) {
  constexpr std::u16string_view kPortsHelp = u"Turn the board's SATA ports on or off.";
  machine.GoTo(u"SATA Ports");
  EXPECT_TRUE(machine.Shows(kPortsHelp));
  machine.Press(Key::Down);
  EXPECT_TRUE(machine.Shows(u"An installed operating system may no longer start after a change."));
  EXPECT_FALSE(machine.Shows(kPortsHelp));
  machine.Press(Key::Up);
  EXPECT_TRUE(machine.Shows(kPortsHelp));
  machine.Press(Key::Up);
  EXPECT_EQ(machine.FocusedPrompt(), u"") << "on the back row";
  EXPECT_FALSE(machine.Shows(kPortsHelp));
}

// The same form is opened in two ways; its title and the place that Esc leads to depend on the way
// taken.
TEST_F(AdvancedPage, AFormOpenedFromTheFavouritesLeadsBackToThem) {
  machine.Click(u"Favorites");
  machine.Activate(u"CPU Configuration");
  EXPECT_TRUE(machine.Shows(u"Favorites\\CPU Configuration"));
  machine.Press(Key::Esc);
  EXPECT_EQ(gCurrentForm->Page->FormId, kFavouritesFormId);
  machine.Click(u"Advanced");
  machine.Activate(u"CPU Configuration");
  EXPECT_TRUE(machine.Shows(u"Advanced\\CPU Configuration"));
}

TEST_F(AdvancedPage, TabReachesTheBarsAndComesBackToTheForm) {
  machine.GoTo(u"Fast Boot");
  // The second Tab lands on Last Modified, which Enter opens. After Esc, one more Tab completes
  // the round.
  machine.Press(Key::Tab, Key::Tab, Key::Enter);
  EXPECT_TRUE(machine.Shows(kStrLastModifiedHelp));
  machine.Press(Key::Esc, Key::Tab);
  EXPECT_EQ(machine.FocusedPrompt(), u"Fast Boot");
}

TEST_F(AdvancedPage, HoveringShowsTooltipsAndTheFaq) {
  Hover(u"Hot Keys");
  EXPECT_TRUE(machine.Shows(kStrHotKeysTip));
  Hover(u"Search on FAQ");
  EXPECT_FALSE(machine.Shows(kStrHotKeysTip));
  EXPECT_TRUE(machine.Shows(kStrFaqHint));
  Hover(u"Board Model");
  EXPECT_FALSE(machine.Shows(kStrFaqHint));
}

TEST_F(AdvancedPage, ATabThatThePointerLeavesIsNoLongerLitOnceAFormWasOpened) {
  machine.Click(u"Boot");
  machine.Activate(u"Secure Boot");
  machine.Press(Key::Esc);
  Hover(u"Main");
  const ShownText tab = FindShownText(u"Boot").value();
  // HitTest finds the tab's item without moving the pointer, which stays on Main. Hovering over
  // the tab to look at it would light it.
  EXPECT_FALSE(ItemOf(GetRootView()->HitTest(tab.MiddleX(), tab.MiddleY(), true))->IsHovered());
}

TEST_F(AdvancedPage, ReadingsAreLive) {
  EXPECT_TRUE(machine.Shows(u"N/A"));
  machine.Wait(3s);
  EXPECT_FALSE(machine.Shows(u"N/A"));

  for (const CHAR16* prompt : {u"12V Voltage", u"CPU Temperature"}) {
    machine.GoTo(prompt);
    const std::u16string first = machine.ValueOf(prompt);
    // Waits for a value that differs from the first reading and is also drawn, since a new value
    // in the model alone would not show that the page follows it.
    EXPECT_TRUE(
        machine.WaitUntil([&] { return machine.ValueOf(prompt) != first && machine.Shows(machine.ValueOf(prompt)); }));
  }
}

TEST_F(AdvancedPage, ReadoutsLeaveTheValuesInOneColumn) {
  machine.GoTo(u"DRAM Voltage");
  const int column = FindShownText(u"Disabled")->Place.Left;
  EXPECT_EQ(FindShownText(u"Auto")->Place.Left, column);
  machine.Activate(u"DRAM Timing Control");
  EXPECT_EQ(FindShownText(u"Auto")->Place.Left, column);
  // None at all would be an even count too, so the next line asks for at least one.
  EXPECT_EQ(std::ranges::count(ShownTexts(), u"17", &ShownText::Text) % 2, 0);
  EXPECT_TRUE(machine.Shows(u"17"));
}

TEST_F(AdvancedPage, ABuiltInFavouriteNeedsItsPromptOnItsForm) {
  const auto isFavourite = [](std::u16string_view prompt) {
    const SETUP_CONTROL_RECORD& control = FindControl(prompt);
    // A favourite is a control's two keys together with the form that it is on, so the same
    // question on another form does not match. The count must be 1, which rules out duplicates as
    // well.
    const FAV_ENTRY entry{control.KeyA, control.KeyB, PageGetRecord(control.Page)->FormId};
    return std::ranges::count(FavDefaultsBuild(), entry) == 1;
  };
  EXPECT_TRUE(isFavourite(u"Fast Boot"));
  EXPECT_FALSE(isFavourite(u"USB Support"));
  EXPECT_FALSE(isFavourite(u"CPU Load-line Calibration")) << "this board has it on a sub-form";
}

TEST_F(AdvancedPage, TheReviewListsExactlyTheChangesAndTheLogKeepsThem) {
  machine.Fill(u"Asset Tag", u"Desk 7");
  machine.GoTo(u"Voltage Curve Offset");
  // Each minus sign takes one step down, from 0 to -5.
  machine.Type(u"-----");
  machine.Choose(u"Power On by Clock", u"Enabled");
  machine.Fill(u"Hour", u"9");
  // Back to its first value, so it must not be listed. Nor must Hour, although it was set to 9 in
  // between.
  machine.Choose(u"Power On by Clock", u"Disabled");
  machine.Activate(u"Hot Plug");
  machine.Choose(u"SATA Ports", u"Disabled");
  // Not in the order of editing: SATA Ports was changed after Hot Plug and is listed before it.
  const Lines changes = {u"Asset Tag []->[Desk 7]", u"Voltage Curve Offset [0]->[-5]",
                         u"SATA Ports [Enabled]->[Disabled]", u"Hot Plug [Disabled]->[Enabled]"};
  machine.Press(Key::F10);
  EXPECT_EQ(ShownChanges(), changes);
  machine.Press(Key::Enter);

  // Each round ends with a save that changes nothing. The second round shows that such a save
  // leaves the logged changes in place.
  for (int restart = 0; restart < 2; ++restart) {
    machine.PowerCycle();
    machine.EnterSetup();
    machine.Click(u"Last Modified");
    EXPECT_EQ(ShownChanges(), changes);
    EXPECT_TRUE(machine.Shows(u"[20"));
    machine.Press(Key::Esc, Key::F10, Key::Enter);
  }
}

TEST_F(AdvancedPage, AReviewLineNamesTheFanThatItIsFor) {
  const auto fanPage = [](std::u16string_view fan) -> SETUP_PAGE_RECORD& {
    return **std::ranges::find_if(gSetupPageList, [&](const auto& page) { return PageTitleText(*page) == fan; });
  };
  // Both pages ask the same "Fan Control", so only the name in brackets tells the two lines apart.
  for (const std::u16string_view fan : {u"CPU FAN", u"CHA1 FAN"}) {
    machine.Open(fanPage(fan));
    machine.Choose(u"Fan Control", u"Full Speed");
  }
  machine.Choose(u"Fast Boot", u"Disabled");
  machine.Press(Key::F10);
  EXPECT_THAT(ShownChanges(),
              ElementsAre(u"Fast Boot [Enabled]->[Disabled]", u"Fan Control (CPU FAN) [Auto]->[Full Speed]",
                          u"Fan Control (CHA1 FAN) [Auto]->[Full Speed]"));
}

TEST_F(AdvancedPage, TheDrivePasswordPageNamesItsDrive) {
  // The drives are listed on the same page as this question, and Esc returns there for the next
  // one.
  machine.GoTo(u"Administrator Password");
  for (const std::u16string_view drive : {u"P2:VELK Vault 500GB", u"VELK Swift 1TB"}) {
    machine.Click(drive);
    EXPECT_TRUE(machine.Shows(u"Main\\Security\\Drive Security (" + std::u16string(drive) + u")")) << Narrow(drive);
    machine.Press(Key::Esc);
  }
}

TEST_F(AdvancedPage, TheReviewSaysSoWhenOnlyAPasswordChanges) {
  machine.Activate(u"Administrator Password");
  // Each \r ends an entry: the password first, then its repetition.
  machine.Type(u"Secret+1\rSecret+1\r");
  machine.Press(Key::Enter);
  machine.Press(Key::F10);
  EXPECT_TRUE(machine.Shows(kStrOtherChanges));
  EXPECT_FALSE(machine.Shows(kStrNoChanges));
  machine.Press(Key::Enter);
  const std::vector<UINT8> stored = machine.Variables().Data(u"BiosEventLog");
  ByteReader log(stored);
  // The log is a row of texts. The first is skipped, and the second must be the general note that
  // stands in for the password.
  log.WideText();
  EXPECT_EQ(log.WideText(), GetHiiString(kStrOtherChanges));
}

TEST_F(AdvancedPage, NoLogClaimsASaveThatFailed) {
  machine.Choose(u"Fast Boot", u"Disabled");
  // The failure is set for Setup and not for the log, so a missing log means that none was
  // written.
  machine.Variables().FailWrites(EFI_DEVICE_ERROR, u"Setup");
  machine.Press(Key::F10, Key::Enter);
  EXPECT_TRUE(machine.Shows(kStrSaveFailed));
  EXPECT_EQ(machine.Variables().Find(u"BiosEventLog"), nullptr);
}

TEST_F(AdvancedPage, ALogThatIsCutOffIsShownAsFarAsItGoes) {
  ByteWriter log;
  log.WideText(u"A [1]->[2]").WideText(u"B [3]->[45");
  // Three bytes are the 2-byte terminator and half of the "5". What is left of that character
  // cannot be shown, so the line ends in "[4".
  machine.Variables().Set(u"BiosEventLog", kPageVariablesGuid, log.View().first(log.View().size() - 3));
  machine.Click(u"Last Modified");
  EXPECT_THAT(ShownChanges(), ElementsAre(u"A [1]->[2]", u"B [3]->[4"));
}

}  // namespace
