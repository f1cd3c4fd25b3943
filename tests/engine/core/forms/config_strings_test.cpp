#include "engine/core/forms/config_strings.h"

#include "engine/core/forms/questions.h"
#include "engine/core/variables/save.h"
#include "engine/core/variables/variable_cache.h"
#include "tests/support/forms_test.h"

using namespace tools;
using testing::Contains;

namespace {

class ConfigStrings : public FormsTest {};

std::u16string Header(const std::u16string& name) {
  return u"GUID=6e0a1f5dc427394b9e816a0c3f7b52d4&NAME=" + name + u"&PATH=01040500017fff0400";
}

TEST_F(ConfigStrings, SpellABufferLastByteFirst) {
  FormSet formSet = TestForm({Numeric(u"Word", kTestStore.At(0x1A, 2), 0, 0xFFFF)});
  formSet.Stores = {{1, u"Card", kTestFormSetGuid, 0x1C}};
  Open(formSet);
  const std::u16string header = Header(u"0043006100720064");
  ASSERT_EQ(ControlLoadValue(card.Control(u"Word")), EFI_SUCCESS);
  EXPECT_EQ(card.Requests.back(), header + u"&OFFSET=1a&WIDTH=2");
  ASSERT_EQ(EditControl(card.Control(u"Word"), 0xAB01), EFI_SUCCESS);
  ASSERT_EQ(SetupSaveValuesNoPrompt(), EFI_SUCCESS);
  EXPECT_THAT(card.Routed, Contains(header + u"&OFFSET=0&WIDTH=1c&VALUE=AB01" + std::u16string(52, u'0')));
}

TEST_F(ConfigStrings, GiveEachNamedValueItsOwnVariable) {
  FormSet formSet = TestForm({Numeric(u"Number", {2, 40, 1}, 0, 255), String(u"Label", {2, 41, 12})});
  formSet.OtherStrings = {Pinned(40, u"Foo"), Pinned(41, u"ID")};
  card.NamedValues = {{u"Foo", u"7"}, {u"ID", u"00480069"}};
  Open(formSet);
  EXPECT_EQ(ControlReadNumber(card.Control(u"Number")), 7);
  EXPECT_EQ(ControlReadText(card.Control(u"Label")), u"Hi");
  ASSERT_EQ(EditControl(card.Control(u"Number"), 0x12), EFI_SUCCESS);
  ASSERT_EQ(ControlWriteText(card.Control(u"Label"), u"Z"), EFI_SUCCESS);
  ASSERT_EQ(SetupSaveValuesNoPrompt(), EFI_SUCCESS);
  EXPECT_THAT(card.Routed, Contains(Header(u"0046006f006f") + u"&Foo=12&"));
  EXPECT_EQ(card.NamedValues[u"ID"], u"005a");
}

TEST_F(ConfigStrings, ReadAndWriteAStoreUnderTheNameThatItsDriverAnswersTo) {
  card.StoreName = u"Config";
  card.Storage[3] = 7;
  Open(TestForm({Numeric(u"Mode", Byte(3), 0, 9)}));
  EXPECT_EQ(ControlReadNumber(card.Control(u"Mode")), 7);
  ASSERT_EQ(EditControl(card.Control(u"Mode"), 5), EFI_SUCCESS);
  EXPECT_EQ(SetupSaveValuesNoPrompt(), EFI_SUCCESS);
  EXPECT_EQ(card.Storage[3], 5);
  EXPECT_TRUE(card.Routed.back().starts_with(Header(u"0043006f006e006600690067")));
}

TEST_F(ConfigStrings, HandADriverBackOnlyAStoreThatSetupChanged) {
  Open(TestForm({Numeric(u"Mode", Byte(3), 0, 9)}));
  ASSERT_EQ(VarCacheClone(gVarCacheCurrent, gVarCacheAtEntry), EFI_SUCCESS);
  ASSERT_EQ(SetupSaveValuesNoPrompt(), EFI_SUCCESS);
  EXPECT_THAT(card.Routed, testing::IsEmpty());
  ASSERT_EQ(EditControl(card.Control(u"Mode"), 5), EFI_SUCCESS);
  ASSERT_EQ(SetupSaveValuesNoPrompt(), EFI_SUCCESS);
  EXPECT_EQ(card.Storage[3], 5);
}

TEST(ConfigResults, MustBeWellFormedAndFillTheField) {
  const std::u16string header = Header(u"0041");
  const std::pair<std::u16string, std::optional<UINT32>> cases[] = {
      {header + u"&OFFSET=0002&WIDTH=0004&VALUE=0a0B0c0D", 0x0A0B0C0D},
      {header + u"&OFFSET=2&WIDTH=4&VALUE=123", 0x123},
      {header + u"&OFFSET=0&WIDTH=3&VALUE=110000&OFFSET=3&WIDTH=9&VALUE=99443322", 0x44332211},
      {header + u"&OFFSET=2&WIDTH=4&VALUE=1&" + header + u"&ALTCFG=0000&OFFSET=2&WIDTH=4&VALUE=2", 1},
      {header + u"&OFFSET=2&WIDTH=2&VALUE=1234", {}},
      {header + u"&OFFSET=2&WIDTH=4&VALUE=", {}},
      {header + u"&OFFSET=ffffffffffffffffff&WIDTH=ffffffffffffffffff&VALUE=1", {}},
      {u"GUID=00&PATH=00&OFFSET=2&WIDTH=4&VALUE=1", {}},
      {u"", {}},
  };
  for (const auto& [result, expected] : cases) {
    UINT32 field = 0;
    const EFI_STATUS status = ConfigParseResult(result, {}, 2, MutableBytesOf(field));
    EXPECT_EQ(EFI_ERROR(status) ? std::nullopt : std::optional(field), expected) << testing::PrintToString(result);
  }
}

}  // namespace
