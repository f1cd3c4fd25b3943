#include "engine/core/forms/callbacks.h"

#include "base/event.h"
#include "engine/boot/boot_flow.h"
#include "engine/boot/form_browser.h"
#include "engine/core/forms/questions.h"
#include "engine/core/hii_strings.h"
#include "engine/core/variables/variable_cache.h"
#include "tests/support/forms_test.h"

using namespace tools;
using testing::ElementsAre;
using Call = FormsDriver::Call;

namespace {

class Callbacks : public FormsTest {
 protected:
  UINT64 Value(std::u16string_view prompt) { return ControlReadNumber(card.Control(prompt)); }
};

TEST_F(Callbacks, AskBeforeAChangeAndTellAfterIt) {
  Open(TestForm({Numeric(u"Level", Byte(0), 0, 99).Interactive(7)}));
  std::vector<UINT64> cached;
  card.OnCallback = [&](const Call& call) {
    EXPECT_EQ(call.Question, 7);
    cached.push_back(Value(u"Level"));
    const bool asks = call.Action == EFI_BROWSER_ACTION_CHANGING;
    if (asks && call.Value.U8 == 13) return EFI_INVALID_PARAMETER;
    if (asks && call.Value.U8 == 20) return EFI_UNSUPPORTED;  // it acts only on a value that stands
    call.Value.U8 = std::min<UINT8>(call.Value.U8, 50);
    return EFI_SUCCESS;
  };
  EXPECT_EQ(EditControl(card.Control(u"Level"), 80), EFI_SUCCESS);
  EXPECT_EQ(EditControl(card.Control(u"Level"), 13), EFI_INVALID_PARAMETER);
  EXPECT_EQ(Value(u"Level"), 50);
  EXPECT_EQ(EditControl(card.Control(u"Level"), 20), EFI_SUCCESS);
  EXPECT_THAT(card.Actions,
              ElementsAre(EFI_BROWSER_ACTION_CHANGING, EFI_BROWSER_ACTION_CHANGED, EFI_BROWSER_ACTION_CHANGING,
                          EFI_BROWSER_ACTION_CHANGING, EFI_BROWSER_ACTION_CHANGED));
  EXPECT_THAT(cached, ElementsAre(0, 50, 50, 50, 20));
  EXPECT_EQ(Value(u"Level"), 20);
}

TEST_F(Callbacks, HandOverAllOfALongOrderedList) {
  Open(TestForm({OrderedList(u"Order", kTestStore.At(0, 32), {u"a", u"b", u"c", u"d"}).Interactive(1)}));
  card.OnCallback = [](const Call& call) {
    reinterpret_cast<UINT8*>(&call.Value)[24] = 3;
    return call.Type == EFI_IFR_TYPE_BUFFER ? EFI_SUCCESS : EFI_INVALID_PARAMETER;
  };
  EXPECT_EQ(EditControl(card.Control(u"Order"), 1), EFI_SUCCESS);
  EXPECT_EQ(VarCacheView(card.Control(u"Order").Variable)[24], 3);
}

TEST_F(Callbacks, LeaveNoTypedPasswordInTheStringDatabaseAndEncodeItOnlyOnce) {
  Open(TestForm({Password(u"Secret", kTestStore.At(0, 40)).Interactive(1)}));
  SETUP_CONTROL_RECORD& password = card.Control(u"Secret");
  password.Variable = SETUP_VAR_PASSWORDS;
  std::u16string seen;
  UINT16 id = 0;
  card.OnCallback = [&](const Call& call) {
    seen = GetHiiString(card.Handle, id = call.Value.String);
    return EFI_SUCCESS;
  };
  ControlBackupString(password, u"SESAME");
  EXPECT_EQ(ControlInvokeCallback(password, CallbackRequest::Changing), EFI_SUCCESS);
  EXPECT_EQ(seen, u"SESAME");
  EXPECT_EQ(GetHiiString(card.Handle, id), u"");

  const std::u16string encoded = ControlReadText(password);
  EXPECT_THAT(encoded, testing::Not(testing::AnyOf(u"", u"SESAME")));
  SetupInvokeAllCallbacks(CallbackRequest::Retrieve);
  EXPECT_EQ(ControlReadText(password), encoded);
}

TEST_F(Callbacks, ApplyOrDiscardJustTheShownFormOnRequest) {
  Open(TestFormSet({
      Form(1, u"Root", {Numeric(u"Outside", Byte(0), 0, 9), Goto(u"In", 2)}),
      Form(2, u"Shown", {Numeric(u"Trigger", Byte(1), 0, 9).Interactive(1), Goto(u"Down", 3)}),
      Form(3, u"Below", {Numeric(u"Deep", Byte(2), 0, 9), Goto(u"Up", 2)}),
  }));
  gActivePageIndex = card.Page(2).Index;
  card.OnCallback = [](const Call& call) {
    const bool changed = call.Action == EFI_BROWSER_ACTION_CHANGED;
    if (changed && call.Value.U8 == 1) call.Request = EFI_BROWSER_ACTION_REQUEST_FORM_APPLY;
    if (!changed && call.Value.U8 == 2) call.Request = EFI_BROWSER_ACTION_REQUEST_FORM_DISCARD;
    return EFI_SUCCESS;
  };
  const auto edit = [&](std::u16string_view prompt, UINT64 value) {
    ASSERT_EQ(EditControl(card.Control(prompt), value), EFI_SUCCESS);
  };
  edit(u"Outside", 5);
  edit(u"Deep", 6);
  edit(u"Trigger", 1);
  EXPECT_THAT(Blob(card.Storage.begin(), card.Storage.begin() + 3), ElementsAre(0, 1, 6));
  edit(u"Deep", 7);
  edit(u"Trigger", 2);
  EXPECT_THAT((std::array{Value(u"Outside"), Value(u"Trigger"), Value(u"Deep")}), ElementsAre(5, 1, 6));
}

TEST_F(Callbacks, LetTheDriverReadAndPatchTheUncommittedValues) {
  Open(TestForm({Numeric(u"First", Byte(0), 0, 255), Numeric(u"Word", kTestStore.At(10, 2), 0, 0xFFFF),
                 Action(u"Go").Interactive(1)}));
  UINTN size = 0;
  const auto browse = [&](std::u16string& text, bool retrieve, const CHAR16* name = u"Card") {
    return gFormBrowser.BrowserCallback(&gFormBrowser, &size, text.data(), retrieve, &kTestFormSetGuid, name);
  };
  std::u16string text;
  std::u16string after;
  EXPECT_EQ(browse(text, true), EFI_UNSUPPORTED);
  ASSERT_EQ(EditControl(card.Control(u"First"), 0x42), EFI_SUCCESS);
  card.OnCallback = [&](const Call&) {
    size = 0;
    EXPECT_EQ(browse(text, true, u"Other"), EFI_NOT_FOUND);
    EXPECT_EQ(browse(text, true), EFI_BUFFER_TOO_SMALL);
    text.resize(size / sizeof(CHAR16) - 1);
    EXPECT_EQ(browse(text, true), EFI_SUCCESS);
    std::u16string patch = u"OFFSET=a&WIDTH=2&VALUE=1234&OFFSET=3f&WIDTH=4&VALUE=FFFFFFFF";
    EXPECT_EQ(browse(patch, false), EFI_SUCCESS);
    // What it reads next is what it wrote, not what it read before.
    size = 0;
    EXPECT_EQ(browse(after, true), EFI_BUFFER_TOO_SMALL);
    after.resize(size / sizeof(CHAR16) - 1);
    EXPECT_EQ(browse(after, true), EFI_SUCCESS);
    return EFI_SUCCESS;
  };
  EXPECT_EQ(ControlInvokeCallback(card.Control(u"Go"), CallbackRequest::Retrieve), EFI_SUCCESS);
  EXPECT_TRUE(text.starts_with(u"OFFSET=0&WIDTH=40&VALUE=") && text.ends_with(u"0042"));
  EXPECT_TRUE(after.starts_with(u"OFFSET=0&WIDTH=40&VALUE=") && after.ends_with(u"0042"));
  EXPECT_NE(after.find(u"1234"), std::u16string::npos);
  EXPECT_EQ(text.find(u"1234"), std::u16string::npos);
  EXPECT_EQ(Value(u"First"), 0x42);
  EXPECT_EQ(Value(u"Word"), 0x1234);
  EXPECT_EQ(VarCacheView(card.Control(u"Word").Variable).size(), kTestStore.Size);
}

// The driver names neither the GUID nor the name: it means the storage of the form set that it is called for.
EFI_STATUS FillWithoutNaming(std::u16string values) {
  UINTN size = (values.size() + 1) * sizeof(CHAR16);
  return gFormBrowser.BrowserCallback(&gFormBrowser, &size, values.data(), false, nullptr, nullptr);
}

TEST_F(Callbacks, LetAQuestionWithoutStorageFillItsFormSetsStore) {
  Open(TestForm({Numeric(u"Port", kTestStore.At(4, 2), 0, 0xFFFF), Action(u"Add an Attempt").Interactive(1)}));
  card.OnCallback = [](const Call&) { return FillWithoutNaming(u"OFFSET=4&WIDTH=2&VALUE=0CBC"); };
  EXPECT_EQ(ControlInvokeCallback(card.Control(u"Add an Attempt"), CallbackRequest::Changing), EFI_SUCCESS);
  EXPECT_EQ(Value(u"Port"), 3260);
}

TEST_F(Callbacks, TellADriverThatAFillWithoutStorageReachedNothing) {
  FormSet formSet = TestForm({Action(u"Add an Attempt").Interactive(1)});
  formSet.Stores = {kTestNamedValues};
  Open(formSet);
  EFI_STATUS filled = EFI_SUCCESS;
  card.OnCallback = [&](const Call&) { return filled = FillWithoutNaming(u"OFFSET=4&WIDTH=2&VALUE=0CBC"); };
  Ignore(ControlInvokeCallback(card.Control(u"Add an Attempt"), CallbackRequest::Changing));
  EXPECT_EQ(filled, EFI_NOT_FOUND);
}

TEST_F(Callbacks, ReloadAQuestionWhenItsRefreshGroupIsSignalled) {
  Open(TestForm(
      {Numeric(u"Live", Byte(3), 0, 99).Interactive(1).Containing({Raw(Opcode(IfrOp::RefreshId, kTestFormSetGuid))})}));
  card.Storage[3] = 8;
  SignalEventGroup(kTestFormSetGuid);
  EXPECT_EQ(Value(u"Live"), 8);
  EXPECT_THAT(card.Actions, ElementsAre(EFI_BROWSER_ACTION_CHANGING, EFI_BROWSER_ACTION_CHANGED));

  card.Actions.clear();
  EXPECT_EQ(ControlLoadValue(card.Control(u"Live")), EFI_SUCCESS);
  EXPECT_THAT(card.Actions, ElementsAre(EFI_BROWSER_ACTION_RETRIEVE));
}

TEST_F(Callbacks, KeepTheStoredPartsOfADateThatIsOutOfRange) {
  Open(TestForm({Date(u"Expiry", kTestStore.At(0, 4))}));
  ASSERT_EQ(ControlWriteDateTime(card.Control(u"Expiry"), {.Year = 2030, .Month = 6, .Day = 7}), EFI_SUCCESS);
  ASSERT_EQ(ControlWriteDateTime(card.Control(u"Expiry"), {.Year = 2031, .Month = 13, .Day = 9}), EFI_SUCCESS);
  EFI_TIME date{};
  ASSERT_EQ(ControlReadDateTime(card.Control(u"Expiry"), date), EFI_SUCCESS);
  EXPECT_THAT((std::array<int, 3>{date.Year, date.Month, date.Day}), ElementsAre(2031, 6, 9));
}

TEST_F(Callbacks, SendFormOpensSetupOnJustTheGivenForms) {
  card.Publish(TestForm({Checkbox(u"Wake on LAN", Byte(0))}));
  ASSERT_EQ(machine.LoadDriver(), EFI_SUCCESS);
  machine.Start([&] {
    EFI_HII_HANDLE handles[] = {gSetupHiiHandle, card.Handle};
    (void)gFormBrowser.SendForm(&gFormBrowser, handles, std::size(handles), nullptr, 0, nullptr, nullptr);
  });
  ASSERT_TRUE(machine.WaitUntil([] { return gSetupActive && PageFindByFormSetGuid(kTestFormSetGuid); }));
  EXPECT_EQ(card.Page(1).Flags, 0) << "a tab of its own";
  EXPECT_EQ(PageFindByFormSetGuid(SetupFormSetGuid), nullptr);
}

TEST_F(Callbacks, SendFormRefusesWhatItCannotShow) {
  Open(TestForm({}));
  const auto send = [](EFI_HII_HANDLE handle, UINTN count) {
    return gFormBrowser.SendForm(&gFormBrowser, &handle, count, nullptr, 0, nullptr, nullptr);
  };
  EXPECT_EQ(send(card.Handle, 0), EFI_INVALID_PARAMETER);
  EXPECT_EQ(send(gSetupHiiHandle, 1), EFI_NOT_FOUND);
  gSetupActive = true;
  EXPECT_EQ(send(card.Handle, 1), EFI_UNSUPPORTED);
  EXPECT_THAT(Messages(),
              ElementsAre(u"SendForm Unsupported: SendForm Not suppored Nestedly or from Valid Setup Context!"));
}

}  // namespace
