#include "base/event.h"
#include "engine/core/forms/conditions.h"
#include "engine/core/forms/questions.h"
#include "engine/core/forms/setup_database.h"
#include "engine/core/variables/save.h"
#include "tests/support/forms_test.h"

using namespace tools;

namespace {

class DynamicForms : public FormsTest {
 protected:
  static UINT16 AttachedCount() { return VarCacheReadWord(SETUP_VAR_DYNAMIC_PAGE_COUNT); }
};

TEST_F(DynamicForms, ArriveWithTheirValuesAndLeaveWithoutATrace) {
  Open();
  gDefaultParentPage = 3;
  card.Storage[0] = 5;
  card.Storage[1] = 4;
  card.Publish(TestForm({Numeric(u"Defaulted", Byte(0), 0, 9)
                             .Default(6)
                             .Interactive(1)
                             .Containing({Raw(Opcode(IfrOp::RefreshId, kTestFormSetGuid))}),
                         Numeric(u"Stored", Byte(1), 0, 9), SuppressIf(Equals(Byte(1), 4), {Text(u"Hidden")})}));
  EXPECT_EQ(PageFindByFormSetGuid(kTestFormSetGuid), nullptr) << "not before the main loop's turn";
  EXPECT_TRUE(FormSetServeNotifications());
  EXPECT_EQ(card.Page(1).Parent, 3);
  EXPECT_EQ(AttachedCount(), 1);
  EXPECT_EQ(ControlReadNumber(card.Control(u"Defaulted")), 5);
  EXPECT_EQ(ControlEvaluateCondition(card.Control(u"Hidden")), CONDITION_SUPPRESS);

  const SETUP_PAGE_RECORD& page = card.Page(1);
  card.Withdraw();
  FormSetServeNotifications();
  EXPECT_EQ(page.Handle, nullptr);
  EXPECT_EQ(AttachedCount(), 0);
  SignalEventGroup(kTestFormSetGuid);
  EXPECT_EQ(SetupSaveValuesNoPrompt(), EFI_SUCCESS);
  EXPECT_TRUE(card.Actions.empty() && card.Routed.empty());
}

TEST_F(DynamicForms, ThatArriveKeepTheirStoredValues) {
  Open();
  card.Storage[0] = 4;
  FormsDriver empty(2);
  empty.ExtractStatus = EFI_NOT_FOUND;
  for (FormsDriver* driver : {&card, &empty}) driver->Publish(TestForm({Numeric(u"Level", Byte(0), 0, 9).Default(6)}));
  FormSetServeNotifications();
  EXPECT_EQ(ControlReadNumber(FindControl(u"Level", card.Handle)), 4);
  EXPECT_EQ(ControlReadNumber(FindControl(u"Level", empty.Handle)), 6) << "where the driver has stored nothing";
  ASSERT_EQ(SetupSaveValuesNoPrompt(), EFI_SUCCESS);
  EXPECT_EQ(card.Storage[0], 4);
}

TEST_F(DynamicForms, ThatArriveUnreadableAreSavedOnlyOnceTheyCanBeRead) {
  Open();
  card.Storage[0] = 4;
  card.ExtractStatus = EFI_DEVICE_ERROR;
  card.Publish(TestForm({Numeric(u"Level", Byte(0), 0, 9).Default(6)}));
  FormSetServeNotifications();
  EXPECT_EQ(SetupSaveValuesNoPrompt(), EFI_SUCCESS);
  EXPECT_TRUE(card.Routed.empty()) << "no defaults over what could not be read";

  card.ExtractStatus = EFI_SUCCESS;
  EXPECT_EQ(ControlReadNumber(card.Control(u"Level")), 4);
  ASSERT_EQ(EditControl(card.Control(u"Level"), 5), EFI_SUCCESS);
  EXPECT_EQ(SetupSaveValuesNoPrompt(), EFI_SUCCESS);
  EXPECT_EQ(card.Storage[0], 5);
}

TEST_F(DynamicForms, ThatComeBackAreAskedForTheirValuesAgain) {
  const FormSet forms = TestForm({Numeric(u"Level", Byte(0), 0, 9).Default(1)});
  Open(forms);
  card.Withdraw();
  FormSetServeNotifications();
  card.Storage[9] = 7;
  card.Publish(forms);
  FormSetServeNotifications();
  SetupLoadDefaults(gVarCacheStdDefaults);
  ASSERT_EQ(SetupSaveValuesNoPrompt(), EFI_SUCCESS);
  EXPECT_EQ(VarCacheView(card.Control(u"Level").Variable).size(), kTestStore.Size);
  EXPECT_EQ(card.Storage[0], 1);
  EXPECT_EQ(card.Storage[9], 7);
}

TEST_F(DynamicForms, ThatComeAndGoBetweenTwoPassesAddNothing) {
  Open();
  const size_t pages = gSetupPageList.size();
  card.Publish(TestForm({}));
  card.Withdraw();
  FormSetServeNotifications();
  EXPECT_EQ(gSetupPageList.size(), pages);
  EXPECT_EQ(AttachedCount(), 0);
}

TEST_F(DynamicForms, KeepTheirPagesAndEditsAcrossAnUpdate) {
  const auto forms = [](UINT64 maximum, Items list, Items more = {}) {
    return TestFormSet({Form(1, u"Root", {Numeric(u"Level", Byte(0), 0, maximum).Default(1), Goto(u"To list", 2)}),
                        Form(2, u"List", list), Group(more)});
  };
  Open(forms(9, {}));
  const SETUP_CONTROL_RECORD& level = card.Control(u"Level");
  const UINT16 root = card.Page(1).Index;
  const UINT16 oldList = card.Page(2).Index;
  const size_t variables = gSetupVariableList.size();
  ASSERT_EQ(EditControl(level, 5), EFI_SUCCESS);

  card.Publish(forms(99, {Text(u"Entry")}, {Form(3, u"Unheard of", {})}));
  FormSetServeNotifications();
  EXPECT_EQ(card.Page(1).Index, root);
  EXPECT_EQ(IfrGetMaximum(level.Opcode), 99);
  EXPECT_EQ(ControlReadNumber(level), 5);
  EXPECT_EQ(gSetupPageList[oldList]->Handle, nullptr);
  EXPECT_EQ(card.Control(u"To list").DestinationPage, card.Control(u"Entry").Page);
  EXPECT_EQ(card.Page(2).Parent, root);
  EXPECT_EQ(PageFindByHandle(card.Handle, 3), nullptr);
  EXPECT_EQ(gSetupVariableList.size(), variables);
  EXPECT_EQ(AttachedCount(), 1);
}

// Opening, changing and saving, with every question under one condition and each under one of its own.
TEST(LargeFormSets, AreOpenedChangedAndSaved) {
  constexpr UINT16 kQuestions = 5000;
  FormsDriver card;
  Machine machine;
  const VarStore store{1, u"Card", kTestFormSetGuid, kQuestions};
  Items items;
  for (UINT16 i = 0; i < kQuestions; ++i) {
    items.push_back(
        GrayOutIf(Equals(store.At(kQuestions - 1 - i, 1), 9), {Numeric(u"N", store.At(i, 1), 0, 9).Default(1)}));
  }
  FormSet formSet = TestForm({SuppressIf(Equals(store.At(0, 1), 9), items)});
  formSet.Stores = {store};
  card.Storage.resize(kQuestions);
  card.Publish(formSet);
  EXPECT_EQ(machine.LoadDriver(), EFI_SUCCESS);

  OpenSetupEngine();
  for (const SETUP_CONTROL_RECORD* control : card.Page(1).Controls) {
    if (ControlEvaluateCondition(*control) == CONDITION_NONE) (void)EditControl(*control, 2);
  }
  EXPECT_EQ(FormSubmitPage(card.Page(1).Index), EFI_SUCCESS);
  EXPECT_EQ(SetupSaveValuesNoPrompt(), EFI_SUCCESS);
  EXPECT_EQ(card.Storage, Blob(kQuestions, 2));
}

}  // namespace
