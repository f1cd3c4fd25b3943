#include "base/device_path.h"
#include "base/format.h"
#include "base/protocols.h"
#include "base/text.h"
#include "engine/core/forms/conditions.h"
#include "engine/core/forms/questions.h"
#include "engine/core/hii_strings.h"
#include "engine/core/variables/board_setup.h"
#include "engine/core/variables/save.h"
#include "tests/support/forms_test.h"
#include "tools/hii/setup_data_builder.h"

using namespace tools;
using testing::ElementsAre;

namespace {

class Parser : public FormsTest {};

Blob Scoped(Blob opcode, const Blob& inside = {}) {
  opcode[1] |= EFI_IFR_OPENS_SCOPE;
  return Pack(opcode, inside, Opcode(IfrOp::End));
}

std::vector<CONTROL_KIND> KindsOn(const SETUP_PAGE_RECORD& page) {
  std::vector<CONTROL_KIND> kinds;
  for (const SETUP_CONTROL_RECORD* control : page.Controls) kinds.push_back(control->Kind);
  return kinds;
}

TEST_F(Parser, MakesAnAttachedPageWithAControlForEachStatement) {
  const Blob mark = Opcode(IfrOp::Guid, Guid("7FDE1BF0-D936-4E50-AEF6-56A16D461CB6"));
  Open(TestForm({
      Subtitle(u"Link"),
      OneOf(u"Speed", Byte(0), {u"Auto", u"Fast"}).ResetRequired().RefreshEvery(2),
      Checkbox(u"Marked", Byte(1)).Containing({SuppressIf(Always(), {Raw(mark)})}),
      Numeric(u"Size", kTestStore.At(2, 2), 10, 9000, 5)
          .Containing({InconsistentIf(Always(), u"Odd"), NoSubmitIf(Always(), u"No")}),
      Raw(Opcode(IfrOp::Locked)),
      String(u"Name", kTestStore.At(4, 16), 2),
      Raw(Opcode(IfrOp::ModalTag)),
  }));

  const SETUP_PAGE_RECORD& page = card.Page(1);
  EXPECT_EQ(GetHiiString(page.Handle, page.Title), u"Add-in Card");
  EXPECT_EQ(page.Flags, kPageAttached | kPageNotTopLevel | kPageModal);
  EXPECT_THAT(KindsOn(page),
              ElementsAre(CONTROL_KIND_SUBTITLE, CONTROL_KIND_ONE_OF, CONTROL_KIND_GUID_CHECKBOX, CONTROL_KIND_NUMERIC,
                          CONTROL_KIND_INCONSISTENT_IF, CONTROL_KIND_NO_SUBMIT_IF, CONTROL_KIND_STRING));
  EXPECT_EQ(gSetupPageList[0]->Controls.back()->DestinationPage, page.Index);
  EXPECT_EQ(VarCacheReadWord(SETUP_VAR_DYNAMIC_PAGE_COUNT), 1);

  EXPECT_TRUE(card.Control(u"Speed").NeedsReset());
  EXPECT_EQ(card.Control(u"Speed").RefreshValue(), 10);
  EXPECT_FALSE(card.Control(u"Size").IsReadOnly());
  EXPECT_TRUE(card.Control(u"Name").IsReadOnly());
  EXPECT_NE(card.Control(u"Size").KeyA, card.Control(u"Name").KeyA);
  const IfrOpcode size = card.Control(u"Size").Opcode;
  EXPECT_THAT((std::array{IfrGetMinimum(size), IfrGetMaximum(size), IfrGetStep(size)}), ElementsAre(10, 9000, 5));
}

TEST_F(Parser, PassesOverAFormSetOfAnotherClass) {
  FormSet formSet = TestForm({Checkbox(u"Hidden", Byte(0))});
  formSet.ClassGuid = kTestFormSetGuid;
  Open(formSet);
  EXPECT_EQ(PageFindByFormSetGuid(kTestFormSetGuid), nullptr);
  EXPECT_EQ(VarCacheReadWord(SETUP_VAR_DYNAMIC_PAGE_COUNT), 0);
}

TEST_F(Parser, GivesEveryFormAWayBackToTheRootEvenInACycle) {
  Open(TestFormSet({
      Form(1, u"Root", {Goto(u"To A", 2), Goto(u"To C", 4), Goto(u"Nowhere", 99)}),
      Form(2, u"A", {Goto(u"To B", 3)}),
      Form(3, u"B", {Goto(u"Back to A", 2), Goto(u"Also to C", 4), Goto(u"Home", 1)}),
      Form(4, u"C", {}),
  }));
  EXPECT_EQ(card.Page(2).Parent, card.Page(1).Index);
  EXPECT_EQ(card.Page(3).Parent, card.Page(2).Index);
  EXPECT_EQ(card.Page(4).Parent, card.Page(3).Index);
  EXPECT_EQ(card.Control(u"To C").DestinationPage, card.Page(4).Index);
  EXPECT_EQ(card.Control(u"Nowhere").DestinationPage, card.Page(1).Index);
}

TEST_F(Parser, FollowsARefIntoAnotherFormSet) {
  FormsDriver other(2);
  FormSet target = TestFormSet({Form(1, u"Other", {}), Form(7, u"Inner", {})});
  target.FormSetGuid = Guid("11111111-2222-3333-4444-555555555555");
  const EFI_IFR_QUESTION header{.QuestionId = 5};
  card.Publish(TestForm({Raw(Opcode(IfrOp::Ref, header, UINT16{7}, UINT16{3}, target.FormSetGuid))}));
  other.Publish(target);
  Open();
  const SETUP_CONTROL_RECORD& ref = *card.Page(1).Controls.at(0);
  EXPECT_EQ(ref.DestinationPage, other.Page(7).Index);
  EXPECT_EQ(ref.TargetQuestion, 3);
  EXPECT_EQ(other.Page(7).Parent, card.Page(1).Index);
}

TEST_F(Parser, TellsTwoEqualCardsApartByTheirDevicePaths) {
  static EFI_DEVICE_PATH_TO_TEXT_PROTOCOL converter{
      .ConvertDevicePathToText = [](const EFI_DEVICE_PATH_PROTOCOL* path, BOOLEAN, BOOLEAN) EFIAPI {
        return DuplicateWideString(FormatWideString(u"Slot(%d)", DevicePath(path).Nodes()[0].Data[0])).release();
      }};
  ASSERT_EQ(InstallProtocol(converter), EFI_SUCCESS);
  constexpr UINT16 kSecondSlot = 40;
  constexpr UINT16 kLevel = 9;
  const Blob ref = Opcode(IfrOp::Ref, EFI_IFR_REF{{.QuestionId = 5}, 2, kLevel, {}, kSecondSlot});
  const Blob itsLevel = Pack(Number(kLevel).Code, Opcode(IfrOp::QuestionRef3, kSecondSlot));
  FormSet forms = TestForm({Raw(ref), SuppressIf({itsLevel}, {Text(u"While idle")}),
                            Submenu(2, u"Inner", {Numeric(u"Level", Byte(0), 0, 9).Id(kLevel)})});
  forms.OtherStrings = {Pinned(kSecondSlot, u"Slot(2)")};
  FormsDriver second(2);
  second.Storage[0] = 1;
  second.Publish(forms);
  Open(forms);
  EXPECT_EQ(card.Page(1).Controls.at(0)->DestinationPage, second.Page(2).Index);
  EXPECT_EQ(ControlEvaluateCondition(card.Control(u"While idle")), CONDITION_SUPPRESS);
}

TEST_F(Parser, ReadsDefaultsAtTheFullWidthOfTheQuestion) {
  const auto byDefault = [](UINT16 store, UINT8 type, const auto&... value) {
    return Raw(Opcode(IfrOp::Default, EFI_IFR_DEFAULT{store, type}, value...));
  };
  FormSet formSet = TestForm({
      Numeric(u"None", Byte(0), 0, 9),
      Numeric(u"Wide", kTestStore.At(4, 4), 0, 999).Containing({byDefault(0, EFI_IFR_TYPE_NUM_SIZE_8, UINT8{7})}),
      Numeric(u"Safe", Byte(1), 0, 9).Containing({byDefault(0x20, EFI_IFR_TYPE_NUM_SIZE_8, UINT8{3})}),
      String(u"Name", kTestStore.At(8, 20)).Containing({byDefault(0, EFI_IFR_TYPE_STRING, UINT16{40})}),
      OrderedList(u"Order", kTestStore.At(32, 12), {u"a", u"b", u"c"})
          .Containing({byDefault(0, EFI_IFR_TYPE_BUFFER, 2u, 0u, 1u)}),
  });
  formSet.OtherStrings = {Pinned(40, u"long name")};
  Open(formSet);
  EXPECT_THAT(card.Control(u"None").StandardDefault, ElementsAre());
  EXPECT_THAT(card.Control(u"Wide").StandardDefault, ElementsAre(7, 0, 0, 0));
  EXPECT_THAT(card.Control(u"Safe").ManufacturingDefault, ElementsAre(3));
  EXPECT_EQ(card.Control(u"Order").StandardDefault, Pack(2u, 0u, 1u));
  SetupLoadDefaults(gVarCacheStdDefaults);
  EXPECT_EQ(ControlReadText(card.Control(u"Name")), u"long name");
}

TEST_F(Parser, KeepsAQuestionWithoutStorageAwayFromEveryStoredVariable) {
  Open(TestForm({Numeric(u"Loose", {0, 4, 1}, 0, 255).Default(0x5A), Numeric(u"Unknown", {9, 5, 1}, 0, 255)}));
  const Blob before = machine.Variables().Data(kBoardSetupName);
  EXPECT_EQ(ControlReadNumber(card.Control(u"Loose")), 0x5A);
  EXPECT_EQ(EditControl(card.Control(u"Unknown"), 0x77), EFI_SUCCESS);
  EXPECT_EQ(ControlReadNumber(card.Control(u"Unknown")), 0x77);
  EXPECT_EQ(SetupSaveValuesNoPrompt(), EFI_SUCCESS);
  EXPECT_EQ(machine.Variables().Data(kBoardSetupName), before);
  EXPECT_EQ(card.Storage, Blob(kTestStore.Size));
}

TEST_F(Parser, LetsAVarStoreTakeOverOnlyWhatIsItsOwn) {
  FormSet formSet = TestForm({Numeric(u"Codes", {1, 0, 1}, 0, 255), Numeric(u"Named", {2, 40, 1}, 0, 255)});
  formSet.Stores = {{1, u"PlatformLangCodes", EFI_GLOBAL_VARIABLE, 2},
                    {2, u"", kBoardSetupGuid, 0, IfrOp::VarStoreNameValue}};
  formSet.OtherStrings = {Pinned(40, u"Foo")};
  Open(formSet);
  EXPECT_TRUE(gSetupVariableList[card.Control(u"Codes").Variable].Flags & kVariableNeverWritten);
  EXPECT_EQ(gSetupVariableList[card.Control(u"Named").Variable].Name, u"Foo");
  EXPECT_EQ(gSetupVariableList[SETUP_VAR_BOARD].Name, u"Setup");
}

TEST_F(Parser, GoesOnAfterTheNoticeAboutTooManyVariables) {
  FormSet formSet = TestForm({Checkbox(u"Last", {300, 0, 1})});
  for (UINT16 id = 3; id <= 300; ++id)
    formSet.Stores.push_back({id, FormatWideString(u"V%d", id), kTestFormSetGuid, 1});
  Open(formSet);
  EXPECT_EQ(Messages().size(), gSetupVariableList.size() - 299);
  EXPECT_EQ(Messages().at(0), u" Unrecoverable Error: Reached KWI Maximum supported variables");
  EXPECT_EQ(card.Control(u"Last").Variable, gSetupVariableList.size() - 1);
}

TEST_F(Parser, GoesOnAfterTheNoticeAboutTooManyControls) {
  constexpr size_t kLimit = 65534;
  const Blob line = Opcode(IfrOp::Subtitle, EFI_IFR_STATEMENT{}, UINT8{0});
  Blob lines;
  for (size_t i = 0; i < kLimit; ++i) Append(lines, line);
  Open(TestForm({Raw(lines)}));
  EXPECT_THAT(Messages(), ElementsAre(u" Unrecoverable Error: Reached KWI Maximum supported Controls"));
  EXPECT_EQ(card.Page(1).Controls.size(), kLimit);
}

TEST_F(Parser, KeepsWhatPrecedesADamagedOpcode) {
  Open(TestForm({Checkbox(u"Sound", Byte(0)), Raw(Pack(IfrOp::Numeric, UINT8{0})), Checkbox(u"Lost", Byte(1))}));
  EXPECT_THAT(KindsOn(card.Page(1)), ElementsAre(CONTROL_KIND_CHECKBOX));
}

TEST_F(Parser, TakesAFormMapsTitleFromItsStandardMethodAndRunsItsReadExpressions) {
  const Blob read = Scoped(Opcode(IfrOp::Read), Pack(Opcode(IfrOp::Get, EFI_IFR_STORAGE_ACCESS{1, 9, 0}),
                                                     Number(1).Code, Opcode(IfrOp::Add)));
  const Blob question = Scoped(Opcode(IfrOp::Numeric, EFI_IFR_QUESTION{41, 0, 7, 1, 0, 0}, Blob{0, 0, 255, 1}), read);
  const auto formMap = [](UINT16 id, const Blob& inside, const auto&... methods) {
    return Raw(Scoped(Opcode(IfrOp::FormMap, id, methods...), inside));
  };
  using Method = EFI_IFR_FORM_MAP_METHOD;
  FormSet formSet =
      TestFormSet({Form(1, u"Root", {}), formMap(2, question, Method{40, {}}, Method{41, EFI_HII_STANDARD_FORM_GUID}),
                   formMap(3, {}, Method{40, {}})});
  formSet.OtherStrings = {Pinned(40, u"Foreign"), Pinned(41, u"Standard")};
  card.Storage[9] = 20;
  Open(formSet);
  EXPECT_EQ(std::pair(card.Page(2).Title, card.Page(2).Flags), std::pair(UINT16{41}, kPageStandardMap));
  EXPECT_EQ(std::pair(card.Page(3).Title, card.Page(3).Flags), std::pair(UINT16{40}, 0u));
  ControlEvaluateCondition(card.Control(u"Standard"));
  EXPECT_EQ(ControlReadNumber(card.Control(u"Standard")), 21);
}

TEST_F(Parser, AdoptsPrebuiltPagesAndRenumbersThemWhenAnEarlierFormSetHasGrown) {
  FormSet second = TestForm({Submenu(2, u"Deeper", {Checkbox(u"Guarded", Byte(0)).AdministratorOnly()})});
  second.FormSetGuid = Guid("11111111-2222-3333-4444-555555555555");
  FormSet absent = TestForm({});
  absent.FormSetGuid = Guid("99999999-2222-3333-4444-555555555555");
  SetupData data{.FormSets = {Encode(TestForm({})), Encode(second), Encode(absent)}};
  data.Variables[SETUP_VAR_PASSWORDS] = {{9, kPasswordDataName, kPasswordDataGuid, 81, IfrOp::VarStoreEfi}};
  data.Variables[31] = {kTestStore};
  machine.UseSetupData(BuildSetupData(data));
  FormsDriver unchanged(2);
  unchanged.Publish(second);
  Open(TestForm({Submenu(5, u"Added", {})}));

  EXPECT_EQ(card.Page(1).Index, 1);
  EXPECT_EQ(card.Page(5).Index, 2);
  EXPECT_EQ(unchanged.Page(1).Index, 3);
  EXPECT_EQ(unchanged.Page(2).Parent, 3);
  EXPECT_EQ(unchanged.Control(u"Deeper").DestinationPage, 4);
  EXPECT_EQ(unchanged.Control(u"Guarded").Page, 4);
  EXPECT_TRUE(unchanged.Control(u"Guarded").Flags & kControlAccessMask) << "only the image knows of access bits";
  EXPECT_EQ(gSetupPageList[5]->Handle, nullptr);
}

}  // namespace
