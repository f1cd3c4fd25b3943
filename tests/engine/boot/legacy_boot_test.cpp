#include "engine/boot/boot_launch.h"
#include "engine/boot/boot_menu.h"
#include "engine/core/options/legacy_order.h"
#include "engine/core/variables/variable_cache.h"
#include "tests/engine/boot/boot_machine.h"
#include "tests/support/legacy_bios.h"

namespace {

constexpr UINT16 kMarker = 0xFFFF;
constexpr UINT16 kHardDisk = LegacyBios::kHardDisk;
constexpr UINT16 kCdRom = LegacyBios::kCdRom;

class Legacy : public testing::Test {
 protected:
  Legacy() {
    machine.AddOption(0, "a");
    AddGroupOption(u"Boot0001", kHardDisk);
    machine.AddOption(2, "b");
    AddGroupOption(u"Boot0003", kCdRom);
    machine.SetWords(u"BootOrder", {1, 0, 3, 2});
  }

  void AddGroupOption(const CHAR16* name, UINT16 type) {
    machine.SetOption(name, u"Group", DevicePath().Append({BBS_DEVICE_PATH, BBS_BBS_DP, BytesOf(UINT32{type})}));
  }
  static Words Groups(const Words& disks, const Words& drives = {5}) {
    Words order;
    for (const auto& [type, entries] : {std::pair{kHardDisk, disks}, {kCdRom, drives}}) {
      if (entries.empty()) continue;
      order.insert(order.end(), {type, 0, static_cast<UINT16>(2 + 2 * entries.size())});
      order.insert(order.end(), entries.begin(), entries.end());
    }
    return order;
  }
  void Start(const Words& order, std::initializer_list<int> disabledRows = {}) {
    ByteWriter disabled;
    for (const int row : disabledRows) disabled.Append(bios.Paths[row].View());
    machine.Variables().Set(u"DisabledDevs", gBootManagerVarGuid, disabled.View(), kStoredBoot);
    machine.SetWords(u"LegacyDevOrder", order, kLegacyDevOrderGuid);
    machine.Enumerate();
    ASSERT_EQ(VarCacheLoadAll(), EFI_SUCCESS);
    BootOptionSelectLegacyGroup(0);
  }
  void Choose(UINTN slot, UINT16 value) {
    ASSERT_EQ(VarCacheWriteWord(SETUP_VAR_LEGACY_DEV_ORDER, value, 6 + 2 * slot), EFI_SUCCESS);
  }
  Words Stored() { return machine.StoredWords(u"LegacyDevOrder"); }
  Words Cached() { return WordsOf(VarCacheView(SETUP_VAR_LEGACY_DEV_ORDER)); }

  BootMachine machine;
  LegacyBios bios{machine};
};

TEST_F(Legacy, OnlyListedDevicesStayDisabledAndAnOptionWithoutAGroupLeavesTheOrder) {
  Start(Groups({0xFF03, 1, 0xFF04, 0xFF02}, {}), {3, 4});
  EXPECT_EQ(Stored(), Groups({1, 2, 0xFF04, 0xFF03}, {}));
  EXPECT_THAT(machine.StoredWords(u"BootOrder"), ElementsAre(1, 0, 2));
  EXPECT_THAT(machine.StoredWords(u"LegacyDev"), ElementsAre(1));
}

TEST_F(Legacy, ADamagedGroupIsLeftAsItIs) {
  Words order = Groups({1, 200});
  order[7] = 40;
  Start(order);
  EXPECT_EQ(LegacyOrderSave(), EFI_SUCCESS);
  EXPECT_EQ(Stored(), order);
  EXPECT_THAT(machine.StoredWords(u"BootOrder"), ElementsAre(1, 0, 3, 2));
}

TEST_F(Legacy, EachDeviceIsAMenuEntryWithItsOwnName) {
  ASSERT_EQ(machine.LoadDriver(), EFI_SUCCESS);
  for (UINTN i = 0; i < 60; ++i) MmioWrite<UINT8>(0xF0010 + i, 'D');
  bios.Rows[2].DescriptionSegment = 0xF000;
  bios.Rows[2].DescriptionOffset = 0x10;
  bios.Channels[1].Identify[0][76] = 0x4;
  Start(Groups({1, 2, 3, 200}));
  std::vector<std::u16string> names;
  for (UINTN entry = 0; entry < BootMenuCountEntries(); ++entry) names.push_back(*BootMenuGetEntryName(entry));
  EXPECT_THAT(names, ElementsAre(u"a", u"Primary Master HDD  (1024MB)  ", std::u16string(50, u'D'), u"SATA 2 HDD",
                                 u"Unknown", u"b", u"Primary Master CD/DVD ROM"));
  EXPECT_EQ(BootMenuGetEntryName(4, BootMenuNumbering::BootOrder), u"a");

  EXPECT_EQ(BootMenuLaunchEntry(3), EFI_NOT_FOUND);
  EXPECT_THAT(bios.PrioritiesAtBoot.front(), ElementsAre(1, 2, 0, BBS_TABLE::kUnprioritized, 3));
  EXPECT_EQ(BootMenuLaunchEntry(4), EFI_UNSUPPORTED);
  EXPECT_EQ(BootMenuLaunchEntry(5), EFI_ABORTED);
  EXPECT_EQ(BootMenuLaunchEntry(7), EFI_OUT_OF_RESOURCES);
  EXPECT_THAT(machine.Started(), ElementsAre("b"));
}

TEST_F(Legacy, EditsKeepEveryDeviceOnceAndTheDisabledOnesLast) {
  Start(Groups({1, 2, 3}));
  const std::tuple<UINTN, UINT16, Words> steps[] = {{0, 3, {3, 2, 1}},
                                                    {1, kMarker, {3, 1, kMarker}},
                                                    {2, 3, {1, 3, kMarker}},
                                                    {0, kMarker, {3, kMarker, kMarker}},
                                                    {2, 2, {3, 2, kMarker}}};
  for (const auto& [slot, value, expected] : steps) {
    Choose(slot, value);
    EXPECT_EQ(Cached(), Groups(expected));
  }
  EXPECT_EQ(LegacyOrderGetNeighbour(8, true), 3);
  EXPECT_EQ(LegacyOrderGetNeighbour(8, false), 2);
  EXPECT_EQ(LegacyOrderMergeDefaults(ElementBytes(Groups({1, 2, 3}, {}))), EFI_SUCCESS);
  EXPECT_EQ(Cached(), Groups({1, 2, 3}));
}

TEST_F(Legacy, SavingRemembersADisabledDeviceAndPassesOverAnUnknownEntry) {
  Start(Groups({1, 2, 3}));
  Choose(0, kMarker);
  machine.SetWords(u"BootOrder", {1, 0x77, 3});
  EXPECT_EQ(LegacyOrderSave(), EFI_SUCCESS);
  EXPECT_EQ(Stored(), Groups({2, 3, 0xFF01}));
  EXPECT_TRUE(SameBytes(machine.Variables().Data(u"DisabledDevs"), bios.Paths[1].View()));
  EXPECT_EQ(Cached(), Groups({2, 3, kMarker}));
}

TEST_F(Legacy, AnOrderThatCouldNotBeStoredIsEditedWhereTheStoredOneHoldsEachGroup) {
  const Words drivesFirst{kCdRom, 0, 4, 5, kHardDisk, 0, 8, 1, 2, 3};
  machine.Variables().FailWrites(EFI_WRITE_PROTECTED, u"LegacyDevOrder");
  Start(drivesFirst);
  EXPECT_EQ(Stored(), drivesFirst);
  EXPECT_EQ(LegacyOrderSync(), EFI_WRITE_PROTECTED);
  machine.Variables().Writes().Clear();

  ASSERT_EQ(VarCacheWriteWord(SETUP_VAR_LEGACY_DEV_ORDER, 3, 8 + 6), EFI_SUCCESS);
  EXPECT_EQ(LegacyOrderSave(), EFI_SUCCESS);
  EXPECT_EQ(Stored(), Groups({3, 2, 1}));

  machine.Variables().FailWrites(EFI_WRITE_PROTECTED, u"BootOrder");
  EXPECT_EQ(LegacyOrderSync(), EFI_WRITE_PROTECTED);
}

TEST_F(Legacy, ABootRanksOnlyTheRestOfTheOrderAndRetriesEachDevice) {
  Start(Groups({2, 1, 0xFF03}), {3});
  const Words rest{1, 0};
  EXPECT_EQ(BootOptionBootByNumber(1, rest), EFI_NOT_FOUND);
  ASSERT_EQ(bios.PrioritiesAtBoot.size(), 3U);
  EXPECT_THAT(bios.PrioritiesAtBoot[0],
              ElementsAre(1, 0, BBS_TABLE::kDoNotBoot, BBS_TABLE::kUnprioritized, BBS_TABLE::kUnprioritized));
}

TEST_F(Legacy, TheFlowSkipsAGroupWhoseDevicesAreAllDisabled) {
  machine.AddOption(0, "os", TakeOver);
  Start(Groups({0xFF01}), {1});
  EXPECT_EQ(BootOptionGetName(*BootOptionFind(1)), u"Disabled in BBS Order");
  machine.PowerOn();
  EXPECT_TRUE(machine.Boots("os"));
  EXPECT_THAT(bios.PrioritiesAtBoot, IsEmpty());
}

}  // namespace
