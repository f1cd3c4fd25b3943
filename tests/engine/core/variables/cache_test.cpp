#include "engine/core/hii_strings.h"
#include "engine/core/options/option_family.h"
#include "engine/core/variables/board_setup.h"
#include "engine/core/variables/save.h"
#include "tests/support/forms_test.h"

using namespace tools;
using testing::ElementsAre;

namespace {

using Order = std::vector<UINT16>;
constexpr UINT16 M = 0xFFFF;

class Cache : public FormsTest {
 protected:
  static Blob Cached(UINT32 index) { return Pack(Bytes(VarCacheView(index))); }

  // Options 1 to 5 are active, 6 is not, and 7 is hidden, as a full enumeration found them.
  void LoadBootOrder(const Order& order) {
    gBootOptions = std::vector<BOOT_OPTION_RECORD>(7);
    for (UINT16 i = 0; i < 7; ++i) {
      gBootOptions[i].Number = i + 1;
      gBootOptions[i].Attributes = i < 5 ? BOOT_OPTION_RECORD::kActive : i == 6 ? BOOT_OPTION_RECORD::kHidden : 0;
    }
    gDisabledOrderMarker = M;
    kBootFamily.RecordsComplete = true;
    kBootFamily.OrderStored = true;
    machine.Variables().Set(u"BootOrder", EFI_GLOBAL_VARIABLE, ElementBytes(order));
    ASSERT_EQ(VarCacheLoadAll(), EFI_SUCCESS);
  }
};

TEST_F(Cache, ReadsZeroesPastTheEndAndGrowsForAWriteThere) {
  Open();
  ASSERT_EQ(VariableWriteByIndex(SETUP_VAR_TIMEOUT, Blob{1, 2}), EFI_SUCCESS);
  EXPECT_EQ(VarCacheReadWord(SETUP_VAR_TIMEOUT, 1), 2);
  ASSERT_EQ(VarCacheWriteWord(SETUP_VAR_TIMEOUT, 0x0403, 3), EFI_SUCCESS);
  EXPECT_THAT(Cached(SETUP_VAR_TIMEOUT), ElementsAre(1, 2, 0, 3, 4));
  EXPECT_EQ(VarCacheWriteWord(kNoVariable, 1), EFI_INVALID_PARAMETER);
  machine.Pool().Allocations().Arm(EFI_OUT_OF_RESOURCES);
  EXPECT_EQ(VarCacheWriteWord(SETUP_VAR_TIMEOUT, 1, 9), EFI_OUT_OF_RESOURCES);
  machine.Pool().Allocations().Clear();
  EXPECT_THAT(Cached(SETUP_VAR_TIMEOUT), ElementsAre(1, 2, 0, 3, 4));
}

TEST_F(Cache, DoesNotCountItsOwnBookkeepingAsAChange) {
  Open();
  gVarCacheChanged = false;
  ASSERT_EQ(VarCacheWriteWord(SETUP_VAR_LEGACY_GROUP_SIZE, 1), EFI_SUCCESS);
  EXPECT_FALSE(gVarCacheChanged);
  ASSERT_EQ(VarCacheWriteWord(SETUP_VAR_TIMEOUT, 1), EFI_SUCCESS);
  EXPECT_TRUE(gVarCacheChanged);
}

TEST_F(Cache, StoresALanguageAtOnceAndTakesItBackOnlyToTheLastSave) {
  Open();
  const auto storedIs = [&](size_t language) {
    return machine.Variables().Data(u"PlatformLang") == Pack(std::string_view(gLanguageList.at(language).Code));
  };
  ASSERT_EQ(VarCacheWriteWord(SETUP_VAR_LANGUAGE, 1), EFI_SUCCESS);
  EXPECT_TRUE(storedIs(1));
  ASSERT_EQ(FormSubmitPage(FindControl(u"System Language").Page), EFI_SUCCESS);
  EXPECT_TRUE(storedIs(1));
  ASSERT_EQ(VarCacheWriteWord(SETUP_VAR_LANGUAGE, 2), EFI_SUCCESS);
  EXPECT_EQ(VarCacheWriteWord(SETUP_VAR_LANGUAGE, 200), EFI_INVALID_PARAMETER);
  EXPECT_EQ(VarCacheReadWord(SETUP_VAR_LANGUAGE), 2);
  ASSERT_EQ(SetupLoadPreviousValues(), EFI_SUCCESS);
  EXPECT_TRUE(storedIs(1));

  ASSERT_EQ(VarCacheWriteWord(SETUP_VAR_LANGUAGE, 2), EFI_SUCCESS);
  machine.Variables().FailWrites(EFI_WRITE_PROTECTED, u"PlatformLang");
  EXPECT_EQ(SetupLoadPreviousValues(), EFI_WRITE_PROTECTED);
  EXPECT_TRUE(storedIs(2));
}

TEST_F(Cache, KeepsEveryBootOptionOnceWhenASlotIsEdited) {
  Open();
  const struct {
    Order Stored;
    size_t Slot;
    UINT16 Value;
    Order Expected;
  } cases[] = {
      {{1, 2, 3, 6}, 0, 1, {1, 2, 3, M}}, {{1, 2, 3, 6}, 0, M, {2, 3, M, M}},
      {{1, 2, 3, 6}, 3, 1, {2, 3, 1, M}}, {{1, 2, 3, 6}, 3, 5, {1, 2, 3, 5}},
      {{1, 2, 3, 6}, 0, 2, {2, 1, 3, M}}, {{1, 2, 6, 7}, 0, M, {2, M, M, 7}},
      {{1, 6, 2}, 1, 2, {1, 2, M}},       {{1, 2}, 5, 1, {1, 2}},
  };
  for (const auto& edit : cases) {
    LoadBootOrder(edit.Stored);
    (void)VarCacheWriteWord(SETUP_VAR_BOOT_ORDER, edit.Value, edit.Slot * sizeof(UINT16));
    EXPECT_EQ(Cached(SETUP_VAR_BOOT_ORDER), Pack(ElementBytes(edit.Expected))) << "case " << &edit - cases;
  }
}

TEST_F(Cache, CompletesAShortPasswordVariable) {
  machine.Variables().Set(kPasswordDataName, kPasswordDataGuid, Blob(70, 9));
  Open();
  EXPECT_EQ(machine.Variables().Data(kPasswordDataName), Pack(Blob(70, 9), Blob(11)));
}

}  // namespace
