#include "engine/core/variables/variable_cache.h"
#include "gui/pages/model/boot_order_edit.h"
#include "gui/pages/model/main_pages.h"
#include "resources/strings.h"
#include "tests/engine/core/boot/boot_machine.h"

namespace {

class BootLists : public testing::Test {
 protected:
  BootLists() {
    machine.AddOption(1, "Alpha");
    machine.AddOption(2, "Maintenance", Fail, kHidden);
    machine.AddOption(3, "Beta");
    machine.AddOption(4, "Retired", Fail, kInactive);
    machine.AddOption(5, "Gamma", TakeOver);
    machine.SetWords(u"BootOrder", {5, 2, 3, 4, 1});
  }

  BootMachine machine;
};

TEST_F(BootLists, EachVisibleOptionHasANumberedSlot) {
  machine.EnterSetup();
  machine.GoTo(u"Fast Boot");
  EXPECT_EQ(machine.ValueOf(u"Boot Option #1"), u"Gamma");
  EXPECT_EQ(machine.ValueOf(u"Boot Option #2"), u"Beta");
  EXPECT_EQ(machine.ValueOf(u"Boot Option #5"), u"(no such row)");

  machine.Choose(u"Boot Option #1", u"Beta");
  EXPECT_EQ(machine.ValueOf(u"Boot Option #2"), u"Gamma");
  machine.Press(Key::Right, Key::Left);
  EXPECT_EQ(machine.FocusedPrompt(), u"Boot Option #1") << "the rebuilt rows remember it";
  machine.Press(Key::F10, Key::Enter);
  EXPECT_EQ(machine.StoredWords(u"BootOrder").front(), 3);
}

TEST_F(BootLists, AnOverrideBootsAtOnceAndSetupComesBack) {
  machine.EnterSetup();
  machine.GoTo(u"Fast Boot");
  machine.Activate(u"Alpha");
  EXPECT_THAT(machine.Started(), ElementsAre("Alpha"));
  EXPECT_TRUE(SetupPageIsShown());
  EXPECT_EQ(machine.FocusedPrompt(), u"Alpha");
  EXPECT_NE(machine.Screenshot().At(500, 300), 0U);

  machine.Choose(u"OS Type", u"Signed UEFI OS");
  machine.Press(Key::Esc);
  machine.Activate(u"Beta");
  EXPECT_TRUE(machine.Shows(kStrAskSaveAndReset));
  EXPECT_THAT(machine.Started(), ElementsAre("Alpha"));
}

TEST_F(BootLists, DraggingPermutesOnlyTheListedSlots) {
  machine.EnterSetup();
  ASSERT_THAT(BootOrderListed(), ElementsAre(5, 3, 1));
  BootOrderEditSet(Words{3, 3, 3});
  EXPECT_THAT(BootOrderListed(), ElementsAre(5, 3, 1));

  BootOrderEditSet(Words{1, 5, 3});
  ASSERT_EQ(BootOrderEditSave(), EFI_SUCCESS);
  Words stored = machine.StoredWords(u"BootOrder");
  EXPECT_THAT(stored, testing::UnorderedElementsAre(1, 2, 3, 4, 5));
  std::erase_if(stored, [](UINT16 number) { return number == 2 || number == 4; });
  EXPECT_THAT(stored, ElementsAre(1, 5, 3));
}

TEST_F(BootLists, TheBootMenuStartsTheEntryThatItNames) {
  machine.PowerOn();
  machine.Press(Key::F8);
  ASSERT_TRUE(machine.WaitUntil([&] { return machine.Shows(kStrSelectBootDevice); }));
  EXPECT_FALSE(machine.Shows(u"Retired") || machine.Shows(u"Maintenance"));
  machine.Click(u"Beta");
  EXPECT_EQ(machine.Started().front(), "Beta");
}

TEST_F(BootLists, TheBootMenuAlsoLeadsIntoSetup) {
  machine.PowerOn();
  machine.Press(Key::F8);
  ASSERT_TRUE(machine.WaitUntil([&] { return machine.Shows(kStrSelectBootDevice); }));
  machine.Press(Key::End, Key::Enter);
  EXPECT_TRUE(machine.WaitUntil(SetupPageIsShown));
  EXPECT_THAT(machine.Started(), IsEmpty());
}

}  // namespace
