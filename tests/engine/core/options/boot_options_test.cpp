#include "engine/boot/boot_menu.h"
#include "engine/core/forms/questions.h"
#include "engine/core/forms/records.h"
#include "engine/core/hii_strings.h"
#include "engine/core/options/option_lists.h"
#include "engine/core/variables/defaults.h"
#include "engine/core/variables/save.h"
#include "engine/core/variables/variable_cache.h"
#include "tests/engine/boot/boot_machine.h"
#include "tests/support/forms_driver.h"

namespace {

constexpr UINT16 kMarker = 0xFFFF;

// Boot and driver options are twins, so each test runs for both.
struct Family {
  std::u16string Prefix;
  UINT32 OrderIndex;
  void (*Delete)(UINT16);
  EFI_STATUS (*Save)();
  void (*FillList)(SETUP_CONTROL_RECORD&, UINTN);
};

class Options : public testing::TestWithParam<Family> {
 protected:
  std::u16string Name(UINT16 number) const { return GetParam().Prefix + FormatWideString(u"%04X", number); }
  void Add(UINT16 number, UINT32 attributes = kActive) {
    machine.SetOption(Name(number), Name(number), {}, attributes);
  }
  void Start(const Words& order) {
    machine.SetWords(GetParam().Prefix + u"Order", order);
    machine.Enumerate();
    ASSERT_EQ(VarCacheLoadAll(), EFI_SUCCESS);
  }
  Words Stored() { return machine.StoredWords(GetParam().Prefix + u"Order"); }
  Words Cached() { return WordsOf(VarCacheView(GetParam().OrderIndex)); }
  UINT32 Attributes(UINT16 number) { return machine.Variables().Read<UINT32>(Name(number)); }

  BootMachine machine;
};

INSTANTIATE_TEST_SUITE_P(, Options,
                         testing::Values(Family{u"Boot", SETUP_VAR_BOOT_ORDER, BootOptionDelete, BootOrderSave,
                                                ControlFillBootOrderOptions},
                                         Family{u"Driver", SETUP_VAR_DRIVER_ORDER, DriverOptionDelete, DriverOrderSave,
                                                ControlFillDriverOrderOptions}),
                         [](const auto& info) { return Narrow(info.param.Prefix); });

TEST_P(Options, TheOrderHoldsEachOnceActiveFirstAndHiddenLast) {
  Add(1), Add(2, kHidden), Add(3, kInactive), Add(5);
  machine.Variables().Set(Name(1), kBoardSetupGuid, machine.Variables().Data(Name(1)));
  Start({2, 3, 9, 1, 1});
  EXPECT_THAT(Stored(), ElementsAre(1, 5, 3, 2));
  EXPECT_THAT(Cached(), ElementsAre(1, 5, kMarker, 2));
  EXPECT_EQ(gBootOptions.size() + gDriverOptions.size(), 4U);
}

TEST_P(Options, TheListOffersTheVisibleOnesAndAMarkerThatNoneHas) {
  Add(0xFFFF), Add(2, kHidden), Add(0xFFFE);
  Start({});
  SETUP_CONTROL_RECORD control{.Handle = gSetupHiiHandle};
  GetParam().FillList(control, 0);
  const EFI_STRING_ID firstText = control.PrivateOptions->front().Text;
  GetParam().FillList(control, 0);
  std::vector<std::pair<std::u16string, UINT64>> choices;
  const CONTROL_OPTION_LIST list = IfrGetOptionList(control);
  for (const CONTROL_OPTION& option : list.Options)
    choices.emplace_back(GetHiiString(list.Handle, option.Text), option.Value);
  using testing::Pair;
  EXPECT_THAT(choices, ElementsAre(Pair(Name(0xFFFF), 0xFFFF), Pair(Name(0xFFFE), 0xFFFE), Pair(u"Disabled", 0xFFFD)));
  EXPECT_EQ(control.PrivateOptions->front().Text, firstText) << "every refill would leak its strings";
}

TEST_P(Options, SavingADisabledOneClearsItsActiveBitAndStoresNoMarker) {
  Add(1), Add(2), Add(3), Add(4, kHidden);
  Start({1, 2, 3, 4});
  ASSERT_EQ(VarCacheWriteWord(GetParam().OrderIndex, kMarker, sizeof(UINT16)), EFI_SUCCESS);
  EXPECT_EQ(GetParam().Save(), EFI_SUCCESS);
  EXPECT_THAT(Stored(), ElementsAre(1, 3, 2, 4));
  EXPECT_THAT((std::array{Attributes(1), Attributes(2), Attributes(4)}), ElementsAre(kActive, kInactive, kHidden));
  EXPECT_EQ(machine.Announced(gBootOrderChangedSignalGuid), GetParam().Prefix == u"Boot");
}

TEST_P(Options, SavingAnOrderOfAnotherSizeStillStoresEachOnce) {
  Add(1), Add(2), Add(3);
  Start({1, 2, 3});
  for (const Words& edited : {Words{3}, Words{3, kMarker, kMarker, kMarker, kMarker}}) {
    gVarCacheCurrent[GetParam().OrderIndex] = PoolBuffer::CopyOf(ElementBytes(edited));
    EXPECT_EQ(GetParam().Save(), EFI_SUCCESS);
    EXPECT_THAT(Stored(), ElementsAre(3, 1, 2));
  }
  machine.Variables().FailWrites(EFI_OUT_OF_RESOURCES, Name(2));
  EXPECT_EQ(GetParam().Save(), EFI_OUT_OF_RESOURCES);
}

TEST_P(Options, AnOlderDefaultOrderStoresNoNumberThatHasNoOption) {
  Add(1), Add(2);
  Start({1, 2});
  const bool isBoot = GetParam().Prefix == u"Boot";
  machine.SetWords(u"Default" + GetParam().Prefix + u"Order", {9, 2, 1},
                   isBoot ? kDefaultBootOrderGuid : kDefaultDriverOrderGuid);
  OpenSetupEngine();
  SetupLoadDefaults(gVarCacheStdDefaults);
  EXPECT_THAT(Cached(), ElementsAre(2, 1)) << "the page would show option 9 as another";
  EXPECT_EQ(GetParam().Save(), EFI_SUCCESS);
  EXPECT_THAT(Stored(), ElementsAre(2, 1));
}

// A fast boot reads only the first boot option, so the others are real even without a record.
TEST_P(Options, SetupFromAFastBootKeepsTheOptionsThatItDoesNotKnow) {
  Add(1), Add(2), Add(0xFFFF);
  machine.SetFlow(BootFlowCode::FastBoot);
  Start({1, 0xFFFF, 9, 2});
  EXPECT_THAT(Cached(), ElementsAre(1, 0xFFFF, 9, 2));
  EXPECT_EQ(GetParam().Save(), EFI_SUCCESS);
  EXPECT_THAT(Stored(), ElementsAre(1, 0xFFFF, 2));

  const UINT16 marker = GetParam().Prefix == u"Boot" ? gDisabledOrderMarker : gDriverOrderDisabledMarker;
  EXPECT_EQ(marker, 0xFFFE);
  ASSERT_EQ(VarCacheWriteWord(GetParam().OrderIndex, marker), EFI_SUCCESS);
  EXPECT_EQ(GetParam().Save(), EFI_SUCCESS);
  EXPECT_THAT(Stored(), ElementsAre(0xFFFF, 2, 1));
}

TEST_P(Options, OneThatCannotBeReadStaysInTheOrder) {
  Add(1), Add(2), Add(3);
  machine.Variables().FailReads(EFI_DEVICE_ERROR, Name(2));
  Start({2, 1, 3});
  ASSERT_EQ(VarCacheWriteWord(GetParam().OrderIndex, 3), EFI_SUCCESS);
  EXPECT_EQ(GetParam().Save(), EFI_SUCCESS);
  EXPECT_THAT(Stored(), ElementsAre(3, 1, 2));
  EXPECT_EQ(Attributes(3), kActive);
}

// Without a rebuild to store, an active option may be missing from the stored order.
TEST_P(Options, OneThatTheUnrebuiltOrderLacksStaysActive) {
  Add(1), Add(2), Add(3), Add(4, kInactive);
  machine.Variables().FailReads(EFI_DEVICE_ERROR, Name(2));
  Start({2, 1, 4});
  EXPECT_THAT(Cached(), ElementsAre(2, 1, 3, kMarker));
  EXPECT_EQ(GetParam().Save(), EFI_SUCCESS);
  EXPECT_THAT((std::array{Attributes(3), Attributes(4)}), ElementsAre(kActive, kInactive));
  EXPECT_THAT(Stored(), ElementsAre(2, 1, 3, 4));
}

// Each boot rebuilds the order: one that is stored as it is needs no write, as an empty one stored nowhere needs no
// delete.
TEST_P(Options, AnOrderThatIsStoredAsItIsIsNotWrittenAgain) {
  Add(1), Add(2, kHidden), Add(3);
  Start({3, 1, 2});
  EXPECT_THAT(machine.Variables().Written(), testing::Not(testing::Contains(GetParam().Prefix + u"Order")));
  EXPECT_THAT(Stored(), ElementsAre(3, 1, 2));

  machine.Variables().Set(GetParam().Prefix + u"Order", EFI_GLOBAL_VARIABLE, {});
  for (const UINT16 number : {1, 2, 3}) machine.Variables().Set(Name(number), EFI_GLOBAL_VARIABLE, {});
  machine.Variables().Written().clear();
  BootOptionsBuild();
  EXPECT_THAT(machine.Variables().Written(), testing::Not(testing::Contains(GetParam().Prefix + u"Order")));
}

TEST_P(Options, OneThatARebuildFailedToStoreStaysActive) {
  Add(1), Add(2), Add(3, kInactive);
  machine.Variables().FailWrites(EFI_OUT_OF_RESOURCES, GetParam().Prefix + u"Order");
  Start({1, 3});
  machine.Variables().Writes().Clear();
  EXPECT_EQ(GetParam().Save(), EFI_SUCCESS);
  EXPECT_THAT((std::array{Attributes(2), Attributes(3)}), ElementsAre(kActive, kInactive));
  EXPECT_THAT(Stored(), ElementsAre(1, 2, 3));
}

TEST_P(Options, ADisablingThatFailedToBeStoredIsNotStoredByALaterSave) {
  Add(1), Add(2);
  Start({1, 2});
  ASSERT_EQ(VarCacheWriteWord(GetParam().OrderIndex, kMarker, sizeof(UINT16)), EFI_SUCCESS);
  machine.Variables().FailWrites(EFI_DEVICE_ERROR, Name(2));
  EXPECT_EQ(GetParam().Save(), EFI_DEVICE_ERROR);
  machine.Variables().Writes().Clear();
  EXPECT_EQ(SetupLoadPreviousValues(), EFI_SUCCESS);
  EXPECT_THAT(Cached(), ElementsAre(1, 2));
  EXPECT_EQ(GetParam().Save(), EFI_SUCCESS);
  EXPECT_EQ(Attributes(2), kActive);
}

TEST_P(Options, ADeletedOneGoesWithTheSave) {
  Add(1), Add(2, kInactive), Add(3), Add(4, kHidden);
  Start({1, 3, 2, 4});
  GetParam().Delete(2);
  EXPECT_THAT(Cached(), ElementsAre(1, 3, 4));
  GetParam().Delete(1);
  EXPECT_THAT(machine.Boxes(), testing::SizeIs(2));
  EXPECT_TRUE(machine.Variables().Find(Name(1)));
  EXPECT_EQ(GetParam().Save(), EFI_SUCCESS);
  machine.PowerCycle();
  machine.Enumerate();
  EXPECT_THAT(Stored(), ElementsAre(3, 4));
}

TEST_P(Options, DiscardingBringsADeletedOneBack) {
  Add(1), Add(2);
  Start({2, 1});
  GetParam().Delete(2);
  EXPECT_EQ(SetupLoadPreviousValues(), EFI_SUCCESS);
  EXPECT_EQ(GetParam().Save(), EFI_SUCCESS);
  EXPECT_THAT(Stored(), ElementsAre(2, 1));
  EXPECT_EQ(Attributes(2), kActive);
}

TEST(BootMenu, BootsTheChoiceAndThenTheOthersButNeverAnInactiveOne) {
  const std::pair<std::vector<Key>, std::vector<std::string>> cases[] = {
      {{Key::Down, Key::Enter}, {"c", "b"}}, {{Key::Esc}, {"c", "b"}}, {{Key::Down, Key::Down, Key::Enter}, {}}};
  for (const auto& [keys, started] : cases) {
    BootMachine machine;
    machine.AddOption(1, "a", Fail, kInactive);
    machine.AddOption(2, "b");
    machine.AddOption(3, "c");
    machine.SetWords(u"BootOrder", {3, 2, 1});
    machine.Enumerate();
    gBootPhase = BootPhase::BootMenu;
    ASSERT_EQ(BootMenuPrepare(), EFI_SUCCESS);
    machine.Start([] { BootMenuRunPostUi(), BootMenuBootSelected(); });
    EXPECT_TRUE(machine.Shows(u"Please select boot device:"));
    for (const Key key : keys) machine.Press(key);
    EXPECT_EQ(machine.Started(), started);
    EXPECT_EQ(gEnterSetupRequest, started.empty());
  }
}

TEST(BootMenu, TheTextMenuScrollsAndShortensOnlyWhatItShows) {
  BootMachine machine;
  const std::string longName(40, 'n');
  machine.AddOption(0, longName);
  for (UINT16 i = 1; i < 10; ++i) machine.AddOption(i, "disk" + std::to_string(i));
  machine.Enumerate();
  ASSERT_EQ(BootMenuPrepare(), EFI_SUCCESS);
  machine.Start(BootMenuRunText);
  EXPECT_TRUE(machine.Shows(u" " + std::u16string(25, u'n') + u"... "));
  EXPECT_EQ(machine.Console().Rows()[17][50], u'▼');
  EXPECT_FALSE(machine.Shows(u"disk8"));
  for (int i = 0; i < 8; ++i) machine.Press(Key::Down);
  EXPECT_EQ(machine.Console().Rows()[10][50], u'▲');
  EXPECT_TRUE(machine.Shows(u"disk8"));
  machine.Press(Key::Enter);
  EXPECT_EQ(gBootMenuSelection, 8);
  EXPECT_EQ(BootMenuGetEntryName(0), Widen(longName));
}

}  // namespace
