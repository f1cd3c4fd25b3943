/*
 * Drives saving, loading and defaults of setup through a simulated machine with a variable store
 * and a forms driver, card. An edit first lands in the variable cache; a save or submit then
 * carries it to the machine's variables or, through the driver, to card.Storage. Tests therefore
 * compare the cache with what was stored, and inject failures by setting the driver's extract or
 * route status or by failing variable writes. A restart is PowerCycle followed by Open.
 */
#include "engine/core/variables/save.h"

#include "base/event.h"
#include "base/protocols.h"
#include "engine/core/forms/questions.h"
#include "engine/core/options/boot_options.h"
#include "engine/core/options/legacy_order.h"
#include "engine/core/variables/board_setup.h"
#include "engine/core/variables/defaults.h"
#include "engine/text/security/password_store.h"
#include "tests/support/forms_test.h"
#include "tests/support/load_option.h"
#include "tools/hii/setup_data_builder.h"

using namespace tools;
using testing::Contains;
using testing::ElementsAre;

namespace {

class Saving : public FormsTest {
 protected:
  // Refers straight into the cached board variable, so assigning to it changes the cache without a
  // control or a driver callback. It is looked up on each call, which matters after a restart has
  // opened setup again.
  static UINT8& TuningChoice() { return VarCacheView(SETUP_VAR_BOARD)[offsetof(BOARD_SETUP_DATA, TuningChoice)]; }
  UINT64 Value(std::u16string_view prompt) { return ControlReadNumber(card.Control(prompt)); }
  void Edit(std::u16string_view prompt, UINT64 value) {
    ASSERT_EQ(EditControl(card.Control(prompt), value), EFI_SUCCESS);
  }
};

TEST_F(Saving, KeepsWhatWasSavedAcrossARestartAndDropsTheRest) {
  Open();
  ASSERT_EQ(VarCacheWriteWord(SETUP_VAR_TIMEOUT, 7), EFI_SUCCESS);
  // Leaves only the names that the save itself writes for the checks below.
  machine.Variables().Written().clear();
  ASSERT_EQ(SetupSaveValuesNoPrompt(), EFI_SUCCESS);
  EXPECT_THAT(machine.Variables().Written(), Contains(kBoardSetupName)) << "changed or not";
  EXPECT_THAT(machine.Variables().Written(), testing::Not(Contains(u"PlatformLangCodes")));

  // This 9 is never saved, so loading the previous values must return to 7 and also take back the
  // pending reset.
  ASSERT_EQ(VarCacheWriteWord(SETUP_VAR_TIMEOUT, 9), EFI_SUCCESS);
  gResetPending = true;
  ASSERT_EQ(SetupLoadPreviousValues(), EFI_SUCCESS);
  EXPECT_EQ(VarCacheReadWord(SETUP_VAR_TIMEOUT), 7);
  EXPECT_FALSE(gResetPending);

  // Now the 7 can only come from the stored variable.
  machine.PowerCycle();
  Open();
  EXPECT_EQ(VarCacheReadWord(SETUP_VAR_TIMEOUT), 7);
}

TEST_F(Saving, WritesTheRestAndReportsAWriteThatFailed) {
  Open(TestForm({Numeric(u"Level", Byte(0), 0, 9)}));
  TuningChoice() = 3;
  Edit(u"Level", 4);
  // The board variable fails, yet the card's value must still reach its driver, and the unsaved
  // choice must stay in the cache. The error is reported in the end all the same.
  machine.Variables().FailWrites(EFI_OUT_OF_RESOURCES, kBoardSetupName);
  EXPECT_EQ(SetupSaveValuesNoPrompt(), EFI_OUT_OF_RESOURCES);
  EXPECT_EQ(card.Storage[0], 4);
  EXPECT_EQ(TuningChoice(), 3);
}

TEST_F(Saving, MindsADriversRefusalOnlyWhenAnEditIsLost) {
  Open(TestForm({Numeric(u"Level", Byte(0), 0, 9)}));
  card.RouteStatus = EFI_DEVICE_ERROR;
  // Without an edit there is nothing to lose, so the driver's refusal does not fail the save.
  // After the edit the same refusal does.
  EXPECT_EQ(SetupSaveValuesNoPrompt(), EFI_SUCCESS);
  Edit(u"Level", 4);
  EXPECT_EQ(SetupSaveValuesNoPrompt(), EFI_DEVICE_ERROR);
}

TEST_F(Saving, WritesNoDefaultsOverDriverSettingsThatCouldNotBeRead) {
  card.Storage[0] = 8;
  // Reading fails while the form opens, so the cache cannot know about the stored 8. Writing the
  // default 1 for Level would destroy it.
  card.ExtractStatus = EFI_DEVICE_ERROR;
  Open(TestForm({Numeric(u"Level", Byte(0), 0, 9).Default(1), Numeric(u"Other", Byte(1), 0, 9)}));
  // The driver can be read again, but the save still has only the values from the failed opening
  // to work with. It routes nothing, and once there is an edit it reports EFI_NOT_READY.
  card.ExtractStatus = EFI_SUCCESS;
  EXPECT_EQ(SetupSaveValuesNoPrompt(), EFI_SUCCESS);
  EXPECT_TRUE(card.Routed.empty());
  Edit(u"Other", 4);
  EXPECT_EQ(SetupSaveValuesNoPrompt(), EFI_NOT_READY) << "the edit is not stored";
  EXPECT_EQ(card.Storage[0], 8);
}

TEST_F(Saving, WritesAndAnnouncesNothingWhileACheckObjects) {
  // The check sits inside a GrayOutIf that is always true, which shows that graying out does not
  // switch a submit check off.
  Open(TestForm({Numeric(u"Level", Byte(0), 0, 9),
                 GrayOutIf(Not(Always()), {NoSubmitIf(Equals(Byte(0), 5), u"Anything but five")})}));
  int announced = 0;
  Event watch;
  // Counts the save's start signal, which must come only after the checks have passed: none for
  // the refused 5, one for the accepted 6.
  ASSERT_EQ(watch.WatchProtocol(gSaveStartSignalGuid, [&] { ++announced; }), EFI_SUCCESS);
  Edit(u"Level", 5);
  machine.Variables().Written().clear();
  EXPECT_EQ(SetupSaveValuesNoPrompt(), EFI_ABORTED);
  EXPECT_THAT(Messages(), ElementsAre(u"Submit error: Anything but five"));
  EXPECT_TRUE(machine.Variables().Written().empty() && card.Routed.empty() && announced == 0);

  Edit(u"Level", 6);
  EXPECT_EQ(SetupSaveValuesNoPrompt(), EFI_SUCCESS);
  EXPECT_EQ(announced, 1);
}

TEST_F(Saving, SubmitsAndDiscardsAFormWhoseDriverHasStoredNothingYet) {
  // EFI_NOT_FOUND means that the driver has no settings yet, so the form starts from its defaults
  // 3 and 2 and may be stored. A device error, tried further down, forbids that.
  card.ExtractStatus = EFI_NOT_FOUND;
  Open(TestForm({Numeric(u"Level", Byte(0), 0, 9).Default(3), Numeric(u"Other", Byte(1), 0, 9).Default(2)}));
  const UINTN page = card.Page(1).Index;
  Edit(u"Level", 5);
  EXPECT_EQ(FormDiscardPage(page), EFI_SUCCESS);
  EXPECT_EQ(Value(u"Level"), 3) << "back to where it started";
  Edit(u"Other", 7);
  EXPECT_EQ(FormSubmitPage(page), EFI_SUCCESS);
  // Level is back at its default 3 after the discard and is written along with the edited 7.
  EXPECT_THAT(Blob(card.Storage.begin(), card.Storage.begin() + 2), ElementsAre(3, 7));

  card.ExtractStatus = EFI_DEVICE_ERROR;
  card.Routed.clear();
  // Reads the driver again, this time with the error, so that the next submit meets settings that
  // are unknown.
  ASSERT_EQ(SetupLoadPreviousValues(), EFI_SUCCESS);
  Edit(u"Other", 8);
  EXPECT_EQ(FormSubmitPage(page), EFI_NOT_READY);
  EXPECT_TRUE(card.Routed.empty());
}

TEST_F(Saving, GrowsAStoredVariableThatIsTooShortForTheSubmittedForm) {
  FormSet formSet = TestForm({Numeric(u"Level", Byte(3), 0, 9)});
  // The form's store has 4 bytes, but the variable set below has one. Submitting Level at offset 3
  // keeps the 1, fills the gap with zeros and gives 1, 0, 0, 4.
  formSet.Stores = {{1, u"Card", kTestFormSetGuid, 4, IfrOp::VarStoreEfi, kStoredRuntime}};
  machine.Variables().Set(u"Card", kTestFormSetGuid, Blob{1});
  Open(formSet);
  Edit(u"Level", 4);
  EXPECT_EQ(FormSubmitPage(card.Page(1).Index), EFI_SUCCESS);
  EXPECT_THAT(machine.Variables().Data(u"Card"), ElementsAre(1, 0, 0, 4));
}

class Defaults : public Saving {};

TEST_F(Defaults, ComeFromTheStoreElseTheFormElseTheDriver) {
  // The stored defaults for Card are one byte long and so cover only the question at offset 0. The
  // others have to look further.
  machine.Variables().Set(u"MfgDefaults", kDefaultStoreGuid, BuildDefaultStore({{u"Card", kTestFormSetGuid, {8}}}));
  const std::vector<Option> options = {u"0", u"1", u"2"};
  Open(TestForm({OneOf(u"In store", Byte(0), options).Default(1),
                 OneOf(u"In form", Byte(1), options).Default(1).FailSafe(2),
                 Numeric(u"By driver", Byte(2), 0, 9).Default(1).Interactive(1)}));
  // The driver's answer of 5 replaces the form's default of 1 for the interactive question.
  card.OnCallback = [](const FormsDriver::Call& call) {
    call.Value.U8 = 5;
    return EFI_SUCCESS;
  };
  const auto values = [&] { return std::array{Value(u"In store"), Value(u"In form"), Value(u"By driver")}; };
  ASSERT_EQ(VarCacheWriteWord(SETUP_VAR_LANGUAGE, 1), EFI_SUCCESS);
  SetupLoadDefaults(gVarCacheStdDefaults);
  EXPECT_THAT(values(), ElementsAre(1, 1, 5));
  SetupLoadDefaults(gVarCacheMfgDefaults);
  // The 8 comes from the store although no option has that value, and the 2 is the form's
  // fail-safe default. The language chosen before stays as it was.
  EXPECT_THAT(values(), ElementsAre(8, 2, 5));
  EXPECT_EQ(VarCacheReadWord(SETUP_VAR_LANGUAGE), 1);
  EXPECT_TRUE(gResetPending);
}

TEST_F(Defaults, NeverTakePasswordsFromAStore) {
  // Two 40-byte password fields, 80 bytes in all; the variable has one more byte behind them.
  const Blob passwords = Pack(Blob(40), Blob(40, 9));
  machine.Variables().Set(kPasswordDataName, kPasswordDataGuid, Pack(passwords, UINT8{0}));
  const auto storeOf = [](size_t size) {
    return BuildDefaultStore({{kPasswordDataName, kPasswordDataGuid, Blob(size, 2)}});
  };
  // Of the 81 bytes only the last may be taken, hence the 2 behind the unchanged passwords. The
  // store of 60 bytes ends inside the second field and must not change a part of it.
  machine.Variables().Set(u"StdDefaults", kDefaultStoreGuid, storeOf(81));
  machine.Variables().Set(u"MfgDefaults", kDefaultStoreGuid, storeOf(60));
  Open();
  EXPECT_EQ(Pack(Bytes(gVarCacheStdDefaults[SETUP_VAR_PASSWORDS])), Pack(passwords, UINT8{2}));
  EXPECT_EQ(Pack(Bytes(gVarCacheMfgDefaults[SETUP_VAR_PASSWORDS]).first(80)), passwords);
}

TEST_F(Defaults, OfAnyKindNeitherBringBackNorClearAPassword) {
  Open(TestForm({Password(u"Card Password", kTestStore.At(0, 40))}));
  const auto setPasswords = [&](std::u16string_view text) {
    ASSERT_EQ(PasswordControlStore(FindControl(u"Administrator Password"), text), EFI_SUCCESS);
    ASSERT_EQ(PasswordControlStore(card.Control(u"Card Password"), text), EFI_SUCCESS);
  };
  const auto passwordsAre = [&](std::u16string_view text) {
    return PasswordIdentify(text) == PASSWORD_ADMINISTRATOR && ControlReadText(card.Control(u"Card Password")) == text;
  };
  setPasswords(u"GRANITE");
  ASSERT_EQ(UserDefaultsSave(), EFI_SUCCESS);
  const Blob set = machine.Variables().Data(u"UserDefaults");
  // Searches the raw saved bytes, so that a password is found wherever in the set it might lie, as
  // plain text or in its encoded form.
  const auto holds = [&set](Bytes part) {
    return std::search(set.begin(), set.end(), part.begin(), part.end()) != set.end();
  };
  EXPECT_FALSE(holds(ElementBytes(std::u16string_view(u"GRANITE"))));
  EXPECT_FALSE(holds(PasswordDuplicateEncoded(u"GRANITE", 40).Field()));

  // The passwords differ from those at the time of saving, so either a restored or a cleared one
  // would show.
  setPasswords(u"BASALT");
  SetupLoadDefaults(gVarCacheStdDefaults);
  EXPECT_TRUE(passwordsAre(u"BASALT"));
  UserDefaultsApply();
  EXPECT_TRUE(passwordsAre(u"BASALT"));
}

TEST_F(Defaults, ReplaceTheWholeBootOrder) {
  for (const CHAR16* name : {u"Boot0001", u"Boot0002", u"Boot0003"})
    machine.Variables().Set(name, EFI_GLOBAL_VARIABLE, LoadOption(name, Partition(1), BOOT_OPTION_RECORD::kActive, {}));
  // Read as little-endian words, the current order is 3, 1, 2 and the default order below is 2, 3.
  machine.Variables().Set(u"BootOrder", EFI_GLOBAL_VARIABLE, Blob{3, 0, 1, 0, 2, 0});
  machine.Variables().Set(u"DefaultBootOrder", kDefaultBootOrderGuid, Blob{2, 0, 3, 0});
  Open();
  BootOptionsBuild();
  SetupLoadDefaults(gVarCacheStdDefaults);
  // The option that the default order lacks goes behind it, disabled.
  EXPECT_EQ(Pack(Bytes(VarCacheView(SETUP_VAR_BOOT_ORDER))), Pack(UINT16{2}, UINT16{3}, gDisabledOrderMarker));
}

TEST_F(Defaults, PutTheLegacyGroupsWhereTheStoredOrderHasThem) {
  // Static, because the lambda has to become a plain function pointer and so cannot capture the
  // table.
  static BBS_TABLE rows[4];
  static EFI_LEGACY_BIOS_PROTOCOL legacyBios{
      .GetBbsInfo = [](EFI_LEGACY_BIOS_PROTOCOL*, UINT16*, HDD_INFO**, UINT16* count, BBS_TABLE** table) EFIAPI {
        *count = std::size(rows);
        *table = rows;
        return EFI_SUCCESS;
      }};
  Open();
  ASSERT_EQ(InstallProtocol(legacyBios), EFI_SUCCESS);
  // A group is a 32-bit type, a 16-bit length that counts itself and the entries (2 + 2 * 2 = 6),
  // and the entries.
  const auto group = [](UINT32 type, UINT16 first, UINT16 second) { return Pack(type, UINT16{6}, first, second); };
  const Blob stored = Pack(group(3, 2, 3), group(2, 0, 1));
  machine.Variables().Set(u"LegacyDevOrder", kLegacyDevOrderGuid, stored);
  const auto defaultOrderFrom = [&](const Blob& defaults) {
    machine.Variables().Set(u"DefaultLegacyDevOrder", kDefaultLegacyDevOrderGuid, defaults);
    EXPECT_EQ(DefaultsLoadBootOrders(), EFI_SUCCESS);
    return Pack(Bytes(gVarCacheStdDefaults[SETUP_VAR_LEGACY_DEV_ORDER]));
  };
  // The groups keep the stored sequence, 3 before 2, while the entries within each follow the
  // default. A default with an unknown group 6 gives the stored order, and one with group 2 alone
  // gives an empty order.
  EXPECT_EQ(defaultOrderFrom(Pack(group(2, 1, 0), group(3, 3, 2))), Pack(group(3, 3, 2), group(2, 1, 0)));
  EXPECT_EQ(defaultOrderFrom(Pack(group(2, 1, 0), group(6, 3, 2))), stored);
  EXPECT_EQ(defaultOrderFrom(group(2, 1, 0)), Blob());
}

TEST_F(Defaults, OfOneStoreReachAPageThroughItsResetButton) {
  // Encodes a default that is computed as 4 + 3. The opcode's two header bytes and three data
  // bytes put Value at byte 5, so bytes 1 and 6 carry the scope bits, and the two End opcodes
  // close those scopes.
  Blob computed = Pack(Opcode(IfrOp::Default, EFI_IFR_DEFAULT{0, EFI_IFR_TYPE_OTHER}), Opcode(IfrOp::Value),
                       Number(4).Code, Number(3).Code, Opcode(IfrOp::Add), Opcode(IfrOp::End), Opcode(IfrOp::End));
  computed[1] |= EFI_IFR_OPENS_SCOPE;
  computed[6] |= EFI_IFR_OPENS_SCOPE;
  Open(TestForm({Numeric(u"Fixed", Byte(0), 0, 9).Default(1).FailSafe(2),
                 Numeric(u"Computed", Byte(1), 0, 9).Containing({Raw(computed)}), ResetButton(u"Reset", 1)}));
  // Store 1 takes the fail-safe 2 for Fixed. Computed has a default for store 0 only, and that one
  // is used here too.
  EXPECT_EQ(PageApplyDefaultStore(card.Control(u"Reset"), 1), EFI_SUCCESS);
  EXPECT_EQ(Value(u"Fixed"), 2);
  EXPECT_EQ(Value(u"Computed"), 7);
}

TEST_F(Defaults, OfTheUserSurviveARestartEvenWhenAVariableHasMoved) {
  const FormSet formSet = TestForm({Numeric(u"Level", Byte(0), 0, 9)});
  Open(formSet);
  TuningChoice() = 3;
  Edit(u"Level", 4);
  ASSERT_EQ(UserDefaultsSave(), EFI_SUCCESS);

  machine.PowerCycle();
  // A driver that is published ahead of the card brings a 64-byte variable of its own, so the
  // card's variable no longer has the place it had when the defaults were saved.
  FormSet newcomer = TestForm({});
  newcomer.FormSetGuid = Guid("11111111-2222-3333-4444-555555555555");
  newcomer.Stores = {{1, u"Newcomer", newcomer.FormSetGuid, 64}};
  FormsDriver first(2), second;
  first.Publish(newcomer);
  second.Publish(formSet);
  Open();
  // A count that promises more rows than there are must do no harm.
  ASSERT_EQ(VarCacheWriteWord(SETUP_VAR_USER_DEFAULTS, 0xFFFF, 2), EFI_SUCCESS);
  UserDefaultsApply();
  EXPECT_EQ(TuningChoice(), 3);
  EXPECT_EQ(ControlReadNumber(second.Control(u"Level")), 4);
  EXPECT_TRUE(gResetPending);
}

}  // namespace
