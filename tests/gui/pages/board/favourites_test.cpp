/*
 * Drives the favourites pop-up as a user would, with clicks and keys on a simulated machine, and
 * checks the result in three places: the list in memory, the texts on the screen and the stored
 * variables. The tree of questions is on the left of the pop-up and the chosen list on the right.
 * Edits stay in memory until the setup is saved, so tests about storage save, restart the machine
 * and look again.
 */
#include "gui/pages/board/favourites.h"

#include <gmock/gmock.h>

#include "base/text.h"
#include "engine/core/forms/records.h"
#include "gui/pages/board/tree_map.h"
#include "gui/pages/model/main_pages.h"
#include "gui/pages/model/page_show.h"
#include "resources/strings.h"
#include "tests/support/machine.h"
#include "tests/support/shown_texts.h"

namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using Names = std::vector<std::string>;

// Texts that start at or beyond this x belong to the list, those before it to the tree.
constexpr int kListLeft = 660;
constexpr int kTreeButtonY = 562;

struct Favourites : testing::Test {
  static Names List() {
    Names names;
    for (const SETUP_CONTROL_RECORD* question : FavQuestions()) names.push_back(Narrow(QuestionCaption(*question)));
    return names;
  }
  // The same prompt can stand in the tree and in the list at once, so the caller has to say which
  // one it means.
  static std::optional<ShownText> Find(std::u16string_view text, bool inList) {
    for (const ShownText& shown : ShownTexts()) {
      if (shown.Text == text && (shown.Place.Left >= kListLeft) == inList) return shown;
    }
    return std::nullopt;
  }
  static bool InTree(std::u16string_view text) { return Find(text, false).has_value(); }

  void Click(std::u16string_view text, bool inList) {
    const auto shown = Find(text, inList);
    ASSERT_TRUE(shown) << Narrow(text);
    machine.Click(shown->MiddleX(), shown->MiddleY());
  }
  // The click picks the row and Enter adds it. Enter is pressed even if the text was not found,
  // because the ASSERT leaves only Click.
  void Add(std::u16string_view text) { Click(text, false), machine.Press(Key::Enter); }
  // Removes the default entries, so that a test knows exactly what its list holds.
  void OpenEmptied() {
    machine.EnterSetup();
    machine.Press(Key::F3);
    machine.Click(u"Delete All");
  }
  void ToggleExpansion() { machine.Click(220, kTreeButtonY); }
  void SaveAndComeBack() {
    if (gShownPage == gFavPopupRoot) machine.Press(Key::Esc);
    machine.Press(Key::F10, Key::Enter);
    // Compares with the count of the previous call, so the function can be used several times in
    // one test.
    ASSERT_TRUE(machine.WaitUntil([this] { return machine.Resets() > resets; }));
    resets = machine.Resets();
    // Restarting makes sure that what is seen next comes from the stored variables and not from
    // memory.
    machine.PowerCycle();
    machine.EnterSetup();
  }

  Machine machine;
  int resets = 0;
};

TEST_F(Favourites, AreAddedAndRemovedEditedOnTheirFormAndKept) {
  OpenEmptied();
  Add(u"Asset Tag");
  machine.Click(u"Boot");
  Add(u"USB Support");
  Add(u"Fast Boot");
  // Forgets the earlier writes, so that the check below sees just those caused by adding an entry
  // a second time.
  machine.Variables().Written().clear();
  Add(u"Fast Boot");
  EXPECT_THAT(machine.Variables().Written(), IsEmpty());

  Click(u"USB Support", true);
  machine.Press(Key::Delete);
  EXPECT_FALSE(Find(u"USB Support", true));
  EXPECT_THAT(List(), ElementsAre("Asset Tag", "Fast Boot"));
  // Nothing has been saved yet, so the list exists in memory alone.
  EXPECT_EQ(machine.Variables().Find(u"MyFav"), nullptr);

  machine.Press(Key::Esc);
  machine.Click(u"Favorites");
  machine.Wait(1s);
  machine.Choose(u"Fast Boot", u"Disabled");
  EXPECT_EQ(gCurrentForm->Page->FormId, 10003);

  // The open form follows the list; the focus went on to the next row, so Delete works twice.
  machine.Press(Key::F3);
  Add(u"System Date");
  Click(u"Asset Tag", true);
  // The list is Asset Tag, Fast Boot, System Date. The first Delete moves the focus to Fast Boot,
  // Down goes on to System Date, and the second Delete removes that, which leaves Fast Boot.
  machine.Press(Key::Delete, Key::Down, Key::Delete, Key::Esc);
  EXPECT_FALSE(machine.Shows(u"Asset Tag"));

  SaveAndComeBack();
  EXPECT_THAT(List(), ElementsAre("Fast Boot"));
  machine.GoTo(u"Fast Boot");
  EXPECT_EQ(machine.ValueOf(u"Fast Boot"), u"Disabled");
}

TEST_F(Favourites, AnEmptiedListStaysEmptyUntilTheDefaultsAreRecovered) {
  machine.EnterSetup();
  const Names defaults = List();
  ASSERT_THAT(defaults, testing::Contains("Fast Boot"));
  // Saving an untouched list must bring the same defaults back.
  SaveAndComeBack();
  EXPECT_EQ(List(), defaults);

  machine.Press(Key::F3);
  machine.Click(u"Delete All");
  SaveAndComeBack();
  EXPECT_THAT(List(), IsEmpty());
  // An empty list has no variable, just like one that was never stored, so its emptiness has to be
  // remembered elsewhere.
  EXPECT_EQ(machine.Variables().Find(u"MyFav"), nullptr);

  machine.Press(Key::F3);
  Add(u"Asset Tag");
  machine.Click(u"Recover Default");
  EXPECT_EQ(List(), defaults);
  EXPECT_TRUE(Find(u"Fast Boot", true) && !Find(u"Asset Tag", true));
  // Holds right after the recovery, before any save.
  EXPECT_THAT(machine.Variables().Data(u"CheckFavDelAll"), ElementsAre(0));
}

TEST_F(Favourites, AStoredListIsNotLostToAFailedReadOrForItsUnknownEntries) {
  const std::vector<UINT8> stored = {1, 2, 3, 4, 5, 6};
  machine.Variables().Set(u"MyFav", kPageVariablesGuid, stored);
  machine.Variables().FailReads(EFI_DEVICE_ERROR, u"MyFav");
  machine.EnterSetup();
  // Ends the read failure before the save. The list could not be loaded on entry, and saving must
  // not replace the stored one with what is in memory.
  machine.Variables().Reads().Clear();
  SaveAndComeBack();
  EXPECT_EQ(machine.Variables().Data(u"MyFav"), stored);

  machine.Press(Key::F3);
  machine.Click(u"Delete All");
  SaveAndComeBack();
  // This time the list was readable, but its entry matches no question. Such an entry outlives
  // even Delete All.
  EXPECT_EQ(machine.Variables().Data(u"MyFav"), stored);

  machine.Variables().FailWrites(EFI_OUT_OF_RESOURCES, u"MyFav");
  machine.Press(Key::F10, Key::Enter);
  EXPECT_TRUE(machine.Shows(kStrSaveFailed));
}

TEST_F(Favourites, AreKeptByEveryActionThatSavesTheChanges) {
  OpenEmptied();
  Add(u"Asset Tag");
  machine.Press(Key::Esc);
  machine.Activate(u"Save Changes & Exit");
  machine.Press(Key::Enter);
  EXPECT_EQ(machine.Variables().Data(u"MyFav").size(), sizeof(FAV_ENTRY));

  machine.EnterSetup();
  machine.Press(Key::F3);
  Add(u"System Date");
  machine.Press(Key::Esc);
  machine.Variables().FailWrites(EFI_OUT_OF_RESOURCES, u"MyFav");
  machine.Activate(u"Save Changes & Reset");
  machine.Press(Key::Enter);
  EXPECT_TRUE(machine.Shows(kStrSaveFailed));
  machine.Press(Key::Enter);
  // The failed save is reported first, and the reset still follows once the message is confirmed.
  EXPECT_EQ(machine.Resets(), 1);
  // Still one entry: the failed write left the earlier list in place.
  EXPECT_EQ(machine.Variables().Data(u"MyFav").size(), sizeof(FAV_ENTRY));
}

TEST_F(Favourites, TakeAHundredMoreThanWereStored) {
  const FAV_ENTRY stored[3] = {{1, 1, 1}, {2, 2, 2}, {3, 3, 3}};
  machine.Variables().Set(u"MyFav", kPageVariablesGuid, BytesOf(stored));
  machine.EnterSetup();
  SETUP_CONTROL_RECORD question{.Page = gCurrentForm->Page->Index};
  while (question.KeyA < 200 && FavAdd(question)) ++question.KeyA;
  // KeyA 0 to 99 were accepted and 100 was refused, although three entries were already there. The
  // bound of 200 ends the loop if nothing is ever refused.
  EXPECT_EQ(question.KeyA, 100);
}

TEST_F(Favourites, TheTreeLeavesOutWhatIsHiddenAndTurnsItsPages) {
  OpenEmptied();
  EXPECT_FALSE(InTree(u"Favorites") || InTree(u"Board Model"));
  ToggleExpansion();
  EXPECT_TRUE(InTree(u"Security") && !InTree(u"User Password"));

  machine.Click(u"Tuning");
  EXPECT_TRUE(InTree(u"VDDCR CPU Voltage"));
  EXPECT_FALSE(InTree(u"CPU Offset Sign") || InTree(u"CAS# Latency (tCL)"));
  ToggleExpansion();
  EXPECT_TRUE(InTree(u"CAS# Latency (tCL)") && machine.Shows(kStrCollapseAll));
  // The button at x 622 turns to the next page of the tree, the one at 588 back.
  machine.Click(622, kTreeButtonY);
  EXPECT_FALSE(InTree(u"CAS# Latency (tCL)"));
  machine.Click(588, kTreeButtonY);
  EXPECT_TRUE(InTree(u"Memory Frequency"));
  // Collapsing from a later page must lead back to one that has rows, so Memory Frequency has to
  // be in sight again.
  machine.Click(622, kTreeButtonY);
  ToggleExpansion();
  EXPECT_TRUE(InTree(u"Memory Frequency") && !InTree(u"CAS# Latency (tCL)") && machine.Shows(kStrExpandAll));
}

TEST_F(Favourites, JumpToTheirQuestionAndScrollItIntoSight) {
  machine.EnterSetup();
  for (const std::u16string_view prompt : {u"DRAM Voltage", u"POST Delay Time (s)", u"Secure Boot"}) {
    machine.Press(Key::F3);
    Click(prompt, true);
    machine.Press(Key::F4);
    EXPECT_EQ(gShownPage, gAdvancedPageRoot);
    EXPECT_EQ(machine.FocusedPrompt(), prompt);
    // A question can have the focus and still lie outside the visible part, hence this check
    // besides the one for the focus.
    EXPECT_TRUE(machine.Shows(prompt));
  }
}

TEST_F(Favourites, CanBeManagedByKeyboardAlone) {
  OpenEmptied();
  // Opens the pop-up afresh, so that the focus does not depend on the mouse click before.
  machine.Press(Key::Esc, Key::F3);
  machine.Press(Key::Down, Key::Enter);
  EXPECT_THAT(List(), ElementsAre("System Time"));
  // Tab leads to the tree's buttons, the list, its buttons and the tabs.
  machine.Press(Key::Tab, Key::Tab, Key::Delete);
  EXPECT_THAT(List(), IsEmpty());
  machine.Press(Key::Tab, Key::Down, Key::Enter);
  EXPECT_TRUE(InTree(u"Memory Frequency"));
}

}  // namespace
