/*
 * Drives the lists of setup that start or reorder something: boot and driver slots, overrides, the
 * boot menu, legacy groups, driver health and the shell link. Variables and options are prepared
 * on a simulated machine before setup is entered or the power comes on, since that is when they
 * are read. Keys and clicks then change the lists, and the results are checked in the rows, in the
 * stored order and in the record of started images.
 */
#include "engine/core/options/legacy_order.h"
#include "engine/core/variables/defaults.h"
#include "engine/core/variables/variable_cache.h"
#include "gui/pages/model/boot_order_edit.h"
#include "gui/pages/model/main_pages.h"
#include "platform/uefi/driver_health.h"
#include "resources/strings.h"
#include "tests/engine/boot/boot_machine.h"
#include "tests/support/legacy_bios.h"

namespace {

class BootLists : public testing::Test {
 protected:
  // Kept in the order 5, 2, 3, 4, 1. Without the hidden 2 and the inactive 4 the list reads Gamma,
  // Beta, Alpha, which the tests below start from.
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
  // There are five options but no fifth slot, because the hidden one does not get a row.
  EXPECT_EQ(machine.ValueOf(u"Boot Option #5"), u"(no such row)");

  // Choosing an option that another slot holds swaps the two, so none is listed twice or lost.
  machine.Choose(u"Boot Option #1", u"Beta");
  EXPECT_EQ(machine.ValueOf(u"Boot Option #2"), u"Gamma");
  // Moves to the next page and back, after which the rows are new but the focus has to be on the
  // same slot.
  machine.Press(Key::Right, Key::Left);
  EXPECT_EQ(machine.FocusedPrompt(), u"Boot Option #1") << "the rebuilt rows remember it";
  machine.Press(Key::F10, Key::Enter);
  EXPECT_EQ(machine.StoredWords(u"BootOrder").front(), 3);
}

// They are volatile variables, which the forms read to know how many rows to list.
TEST(BootCounts, ThoseThatCouldNotBePublishedStillListEveryOption) {
  for (const CHAR16* count : {u"BootManager", u"BootNowCount"}) {
    BootMachine machine;
    machine.AddOption(1, "Alpha");
    machine.AddOption(3, "Beta");
    // Armed before setup is entered, because the counts are published on the way in. Only one of
    // the two fails on each pass, which shows which list depends on it.
    machine.Variables().FailWrites(EFI_OUT_OF_RESOURCES, count);
    machine.EnterSetup();
    machine.GoTo(u"Fast Boot");
    EXPECT_EQ(machine.ValueOf(u"Boot Option #2"), u"Beta") << Narrow(count);
    machine.Activate(u"Beta");
    EXPECT_THAT(machine.Started(), ElementsAre("Beta")) << Narrow(count);
  }
}

TEST_F(BootLists, TheReviewNamesTheSlotsThatChanged) {
  machine.EnterSetup();
  machine.GoTo(u"Fast Boot");
  machine.Choose(u"Boot Option #1", u"Beta");
  // Enter is not pressed, so the review stays open to be read. One choice changed two slots, and
  // both have to be named.
  machine.Press(Key::F10);
  EXPECT_TRUE(machine.Shows(u"Boot Option #1 [Gamma]->[Beta]"));
  EXPECT_TRUE(machine.Shows(u"Boot Option #2 [Beta]->[Gamma]"));
  EXPECT_FALSE(machine.Shows(kStrNoChanges));
}

TEST_F(BootLists, OlderDefaultsShowNoSlotForAnOptionThatIsGone) {
  // There is no option 9, so it drops out and 3, 1, 5 fill the first slots as Beta, Alpha and
  // Gamma. Options 4 and 2 are missing from these defaults and are put behind them on saving,
  // which gives 3, 1, 5, 4, 2.
  machine.SetWords(u"DefaultBootOrder", {9, 3, 1, 5}, kDefaultBootOrderGuid);
  machine.EnterSetup();
  machine.GoTo(u"Fast Boot");
  machine.Press(Key::F5, Key::Enter);
  EXPECT_EQ(machine.ValueOf(u"Boot Option #1"), u"Beta");
  EXPECT_EQ(machine.ValueOf(u"Boot Option #3"), u"Gamma");
  EXPECT_EQ(machine.ValueOf(u"Boot Option #4"), u"Disabled") << "the save stores what it lacks inactive";
  machine.Press(Key::F10, Key::Enter);
  EXPECT_THAT(machine.StoredWords(u"BootOrder"), ElementsAre(3, 1, 5, 4, 2));
}

TEST_F(BootLists, AnOverrideBootsAtOnceAndSetupComesBack) {
  machine.EnterSetup();
  machine.GoTo(u"Fast Boot");
  machine.Activate(u"Alpha");
  EXPECT_THAT(machine.Started(), ElementsAre("Alpha"));
  EXPECT_TRUE(SetupPageIsShown());
  EXPECT_EQ(machine.FocusedPrompt(), u"Alpha");
  // A pixel that is not black shows that setup was painted again after the option returned.
  EXPECT_NE(machine.Screenshot().At(500, 300), 0U);

  // With this change pending an override may not start anything yet. The question comes first, and
  // the record still holds only Alpha.
  machine.Choose(u"OS Type", u"Signed UEFI OS");
  machine.Press(Key::Esc);
  machine.Activate(u"Beta");
  EXPECT_TRUE(machine.Shows(kStrAskSaveAndReset));
  EXPECT_THAT(machine.Started(), ElementsAre("Alpha"));
}

TEST_F(BootLists, DraggingPermutesOnlyTheListedSlots) {
  machine.EnterSetup();
  ASSERT_THAT(BootOrderListed(), ElementsAre(5, 3, 1));
  // Not a permutation of 5, 3, 1, so it is ignored as a whole.
  BootOrderEditSet(Words{3, 3, 3});
  EXPECT_THAT(BootOrderListed(), ElementsAre(5, 3, 1));

  BootOrderEditSet(Words{1, 5, 3});
  ASSERT_EQ(BootOrderEditSave(), EFI_SUCCESS);
  Words stored = machine.StoredWords(u"BootOrder");
  // The options that are not listed must survive the save, but where they end up is left open.
  // They are taken out before the order of the others is compared.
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
  // Gamma leads the boot order, so Beta can only be first because it was picked in the menu.
  EXPECT_EQ(machine.Started().front(), "Beta");
}

TEST_F(BootLists, TheBootMenuAlsoLeadsIntoSetup) {
  machine.PowerOn();
  machine.Press(Key::F8);
  ASSERT_TRUE(machine.WaitUntil([&] { return machine.Shows(kStrSelectBootDevice); }));
  // The last entry of the menu is the one that enters setup. No option may have been started on
  // the way.
  machine.Press(Key::End, Key::Enter);
  EXPECT_TRUE(machine.WaitUntil(SetupPageIsShown));
  EXPECT_THAT(machine.Started(), IsEmpty());
}

TEST(ListControls, DriverSlotsPutTheDriversInOrder) {
  BootMachine machine;
  machine.SetOption(u"Driver0001", u"Network Driver", DevicePath(machine.Disk.Path).AppendFile(u"\\net.efi"));
  machine.SetOption(u"Driver0002", u"Disk Driver", DevicePath(machine.Disk.Path).AppendFile(u"\\disk.efi"));
  // Option 1 is the network driver and option 2 the disk driver. Choosing the second for the first
  // slot swaps them, as with the boot slots.
  machine.SetWords(u"DriverOrder", {1, 2});
  machine.EnterSetup();
  machine.GoTo(u"Fast Boot");
  machine.Choose(u"Driver Option #1", u"Disk Driver");
  EXPECT_EQ(machine.ValueOf(u"Driver Option #2"), u"Network Driver");
  machine.Press(Key::F10, Key::Enter);
  EXPECT_THAT(machine.StoredWords(u"DriverOrder"), ElementsAre(2, 1));
}

TEST(ListControls, EachLegacyGroupHasAPageNamedForItsKind) {
  BootMachine machine;
  LegacyBios bios{machine};
  // A group is a boot option whose path is a single BBS node with the device type.
  const auto group = [&machine](const CHAR16* name, const CHAR16* description, UINT16 type) {
    machine.SetOption(name, description, DevicePath().Append({BBS_DEVICE_PATH, BBS_BBS_DP, BytesOf(UINT32{type})}));
  };
  group(u"Boot0001", u"Disks", LegacyBios::kHardDisk);
  // Has the same type as the first group, so only its description can give it a page named for
  // USB.
  group(u"Boot0002", u"USB", LegacyBios::kHardDisk);
  group(u"Boot0003", u"Drives", LegacyBios::kCdRom);
  machine.SetWords(u"BootOrder", {1, 2, 3});
  // Three records, each with a type in two words, a length in bytes that counts its own word, and
  // the device numbers. The first is type 2, length 6 for three words, devices 1 and 2; the second
  // holds 3 and 4, the third only 5.
  machine.SetWords(u"LegacyDevOrder", {2, 0, 6, 1, 2, 2, 0, 6, 3, 4, 3, 0, 4, 5}, kLegacyDevOrderGuid);
  machine.EnterSetup();
  machine.GoTo(u"Fast Boot");
  machine.Press(Key::End);
  EXPECT_TRUE(machine.Shows(u"Hard Drive BBS Priorities") && machine.Shows(u"CD/DVD ROM Drive BBS Priorities"));
  machine.Click(u"USB Device BBS Priorities");
  // The USB group is the second record, so its second slot is device 4.
  EXPECT_EQ(machine.ValueOf(u"Boot Option #2"), u"Secondary Slave HDD");
}

// Its driver manages the machine's disk, which needs a repair.
class DriverHealthList : public testing::Test, public EFI_DRIVER_HEALTH_PROTOCOL {
 protected:
  // The function pointers are filled in before the protocol is installed, because others can call
  // it from then on. The null handle makes the installation create a new one, which then stands
  // for the driver in Bind.
  DriverHealthList() {
    GetHealthStatus = host::Member<&DriverHealthList::Report, EFI_DRIVER_HEALTH_PROTOCOL>::Call;
    Repair = host::Member<&DriverHealthList::Mend, EFI_DRIVER_HEALTH_PROTOCOL>::Call;
    EXPECT_EQ(InstallProtocol<EFI_DRIVER_HEALTH_PROTOCOL>(driver, *this), EFI_SUCCESS);
    Bind(machine.Disk.Handle, EFI_BLOCK_IO_PROTOCOL::kGuid, driver, machine.Disk.Handle);
  }

  EFI_STATUS Report(EFI_HANDLE controller, EFI_HANDLE child, EFI_DRIVER_HEALTH_STATUS* status,
                    EFI_DRIVER_HEALTH_HII_MESSAGE**, EFI_HII_HANDLE*) {
    // No controller means a question about the driver as a whole, which gets the same answer as
    // one about the disk. Children and other controllers are not supported.
    if ((controller && controller != machine.Disk.Handle) || child) return EFI_UNSUPPORTED;
    *status = health;
    return EFI_SUCCESS;
  }
  // Changes only the state that Report hands out, so the page has to ask again after a repair to
  // show it.
  EFI_STATUS Mend(EFI_HANDLE, EFI_HANDLE, void*) {
    health = EFI_DRIVER_HEALTH_STATUS::Healthy;
    return EFI_SUCCESS;
  }

  BootMachine machine;
  EFI_HANDLE driver = nullptr;
  EFI_DRIVER_HEALTH_STATUS health = EFI_DRIVER_HEALTH_STATUS::RepairRequired;
};

TEST_F(DriverHealthList, ShowsTheDriversAndTheirControllersAndRepairsOne) {
  machine.EnterSetup();
  machine.Activate(u"Driver Health");
  EXPECT_TRUE(machine.Shows(u"Driver At Handle "));
  // The first Enter opens the controllers of the driver, the second one repairs the controller.
  machine.Press(Key::Down, Key::Enter);
  EXPECT_TRUE(machine.Shows(u"Advanced\\Driver Health\\Controllers"));
  EXPECT_TRUE(machine.Shows(u"Repair Required"));
  machine.Press(Key::Down, Key::Enter);
  EXPECT_TRUE(machine.WaitUntil([&] { return machine.Shows(u"Healthy"); }));
  EXPECT_FALSE(machine.Shows(u"Repair Required"));
}

TEST(ShellLink, WarnsWithoutAShellAndComesBackFromOne) {
  BootMachine machine;
  machine.EnterSetup();
  machine.Activate(u"Launch EFI Shell from a Drive");
  EXPECT_TRUE(machine.Shows(kStrSecureBootShell));
  machine.Press(Key::Enter);
  // The file appears only after the first attempt, so the link has to look for the shell each time
  // it is activated. The image returns at once, which brings setup back.
  machine.Disk.Put(u"\\Shell.efi", machine.Images().Define("Shell", [](EFI_HANDLE) { return EFI_SUCCESS; }));
  machine.Activate(u"Launch EFI Shell from a Drive");
  EXPECT_THAT(machine.Started(), ElementsAre("Shell"));
  EXPECT_TRUE(SetupPageIsShown());
  EXPECT_EQ(machine.FocusedPrompt(), u"Launch EFI Shell from a Drive");
}

}  // namespace
