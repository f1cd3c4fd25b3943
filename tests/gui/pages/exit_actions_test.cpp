/*
 * Runs the rows and keys that save, discard or load values or leave setup, and checks three things
 * after them: what the variable store holds, how often the machine was reset and whether setup is
 * still on the screen. An edit stays in setup until a save writes it, so the shown value and the
 * stored byte are read by separate helpers and may differ. The fixture enters setup before each
 * test body, while the table test builds a new machine for each case. Write failures are set up
 * only after the edit whose save they are to hit.
 */
#include <gtest/gtest.h>

#include "engine/boot/boot_flow.h"
#include "engine/core/hii_strings.h"
#include "engine/core/variables/board_setup.h"
#include "gui/pages/model/main_pages.h"
#include "gui/pages/model/page_show.h"
#include "resources/strings.h"
#include "tests/support/machine.h"

namespace {

class ExitActions : public testing::Test {
 protected:
  ExitActions() { machine.EnterSetup(); }

  // The action raises a question, and Enter takes the answer that has the focus, which is the one
  // that agrees.
  void Confirm(std::u16string_view action) {
    machine.Activate(action);
    machine.Press(Key::Enter);
  }

  // Reads the variable and not the page, so an unsaved edit does not show here: 1 stands for
  // Enabled and 0 for Disabled.
  UINT8 StoredFastBoot() { return machine.Variables().Read<BOARD_SETUP_DATA>(kBoardSetupName).FastBoot; }

  std::u16string ShownFastBoot() {
    machine.GoTo(u"Fast Boot");
    return machine.ValueOf(u"Fast Boot");
  }

  Machine machine;
};

TEST(LeavingSetup, StoresAndResetsAsEachActionSays) {
  // Save Changes & Exit appears twice because its result depends on the edits: it resets only if
  // one of them needs it. Discarding such an edit needs no reset, as nothing of it was stored.
  const struct {
    const CHAR16* Action;
    bool ChangeNeedsReset;
    bool Stored;
    int Resets;
  } cases[] = {
      {u"Save Changes & Exit", false, true, 0},      {u"Save Changes & Exit", true, true, 1},
      {u"Save Changes & Reset", false, true, 1},     {u"Discard Changes & Exit", true, false, 0},
      {u"Discard Changes & Reset", false, false, 1},
  };
  for (const auto& [action, needsReset, stored, resets] : cases) {
    SCOPED_TRACE(testing::PrintToString(std::u16string(action)));
    Machine machine;
    machine.EnterSetup();
    // Kept only to be compared after the action and never followed, because the pages it points to
    // may be gone by then.
    const PAGE_ITEM_NODE* const firstRun = gAdvancedPageRoot;
    machine.Choose(u"Fast Boot", u"Disabled");
    if (needsReset) machine.Choose(u"OS Type", u"Signed UEFI OS");
    machine.Activate(action);
    machine.Press(Key::Enter);
    EXPECT_NE(gAdvancedPageRoot, firstRun);
    EXPECT_EQ(machine.Resets(), resets);
    EXPECT_EQ(machine.Variables().Read<BOARD_SETUP_DATA>(kBoardSetupName).FastBoot, stored ? 0 : 1);
  }
}

TEST_F(ExitActions, AFailedSaveStaysInSetupWithTheEdits) {
  machine.Choose(u"Fast Boot", u"Disabled");
  machine.Variables().FailWrites(EFI_OUT_OF_RESOURCES);
  // The three saves run one after the other on the same edit, so each also shows that the failure
  // before it lost nothing.
  for (const CHAR16* action : {u"Save Changes & Exit", u"Save Changes & Reset", u"Save Changes"}) {
    Confirm(action);
    EXPECT_TRUE(machine.Shows(kStrSaveFailed));
    machine.Press(Key::Enter);
    ASSERT_TRUE(SetupPageIsShown());
  }
  EXPECT_EQ(machine.Resets(), 0);
  EXPECT_EQ(ShownFastBoot(), u"Disabled");
}

TEST_F(ExitActions, AVetoedSaveWritesNothing) {
  machine.Fill(u"Sustained Power Limit (W)", u"150");
  // Forgets the writes made so far, so that anything in the list at the end comes from the vetoed
  // save.
  machine.Variables().Written().clear();
  machine.Press(Key::F10, Key::Enter);
  EXPECT_TRUE(machine.Shows(u"must not exceed"));
  machine.Press(Key::Enter);
  EXPECT_TRUE(SetupPageIsShown());
  EXPECT_EQ(machine.Resets(), 0);
  EXPECT_TRUE(machine.Variables().Written().empty());
}

TEST_F(ExitActions, AResetThatWasSavedOutlastsADiscard) {
  machine.Choose(u"OS Type", u"Signed UEFI OS");
  Confirm(u"Save Changes");
  // By now there is nothing left to discard, but the stored OS Type still needs its reset, so even
  // this exit makes one.
  Confirm(u"Discard Changes & Exit");
  EXPECT_EQ(machine.Resets(), 1);
}

TEST_F(ExitActions, PreviousValuesAndDefaultsAreLoadedButNotStored) {
  machine.Choose(u"Fast Boot", u"Disabled");
  Confirm(u"Save Changes");
  Confirm(u"Save as User Defaults");

  // Right moves the focus to the other answer, so this Enter cancels and the edit stays.
  machine.Press(Key::F5, Key::Right, Key::Enter);
  EXPECT_EQ(ShownFastBoot(), u"Disabled") << "cancelled";
  machine.Press(Key::F5, Key::Enter);
  EXPECT_EQ(machine.ValueOf(u"Fast Boot"), u"Enabled");
  // F2 goes back to the stored values. Finding Disabled here shows that the Enabled loaded by F5
  // never reached the store.
  machine.Press(Key::F2, Key::Enter);
  EXPECT_EQ(machine.ValueOf(u"Fast Boot"), u"Disabled");
  machine.Press(Key::F5, Key::Enter);
  Confirm(u"Restore User Defaults");
  EXPECT_EQ(ShownFastBoot(), u"Disabled");
  EXPECT_EQ(StoredFastBoot(), 0);
}

TEST_F(ExitActions, EscClimbsToTheTabAndThenAsks) {
  machine.GoTo(u"Hot Plug");
  machine.Press(Key::Esc);
  EXPECT_TRUE(machine.Shows(u"USB Configuration"));
  machine.Press(Key::Esc);
  EXPECT_TRUE(machine.Shows(kStrAskExitWithoutSaving));
  // In the question Esc means no, so the third Esc leads back to the page and not out of setup.
  machine.Press(Key::Esc);
  EXPECT_TRUE(SetupPageIsShown());
}

TEST_F(ExitActions, FunctionKeysWantNoModifierAndNoPopup) {
  machine.Press(Key::F10.With(EFI_LEFT_SHIFT_PRESSED));
  EXPECT_TRUE(SetupPageIsShown());
  // F5 arrives while the help of F1 is open. The help must stay and the question of F5 must not
  // appear.
  machine.Press(Key::F1, Key::F5);
  EXPECT_TRUE(machine.Shows(u"F12: Print Screen"));
  EXPECT_FALSE(machine.Shows(kStrAskLoadOptimizedDefaults));
}

}  // namespace
