// Forms that are not the board's.
#include <gtest/gtest.h>

#include "engine/boot/form_browser.h"
#include "engine/core/hii_strings.h"
#include "gui/pages/model/main_pages.h"
#include "resources/strings.h"
#include "tests/support/forms_driver.h"
#include "tests/support/machine.h"

namespace {

using namespace tools;

// A field one byte wide, so that neighbouring offsets give questions that share nothing.
Field Slot(size_t offset) { return kTestStore.At(offset, 1); }

class OtherDrivers : public testing::Test {
 protected:
  static FormSet CardForms(Items items) { return TestFormSet({Form(1, u"Add-in Card", std::move(items))}); }

  // Publishes the forms before setup is entered. A test whose forms come later, or need more than
  // items, publishes them itself and calls the other overload.
  void OpenCard(Items items) {
    card.Publish(CardForms(std::move(items)));
    machine.EnterSetup();
    OpenCard();
  }

  void OpenCard() {
    machine.GoTo(u"Driver Health");
    machine.Activate(u"Add-in Card");
  }

  FormsDriver card;
  Machine machine;
};

TEST_F(OtherDrivers, HangUnderTheAdvancedTabAndSaveToTheirDriver) {
  OpenCard({
      Numeric(u"Stripe", kTestStore.At(0, 2), 0, 0xFFFF).Hexadecimal(),
      NoSubmitIf(Equals(kTestStore.At(0, 2), 1), u"a check is no row"),
      Submenu(2, u"Cache", {OneOf(u"Policy", kTestStore.At(4, 4), {{u"Through", 0x30000}, {u"Back", 0x20000}})}),
  });
  EXPECT_FALSE(machine.Shows(u"a check is no row"));
  machine.Fill(u"Stripe", u"1fa");
  EXPECT_EQ(machine.ValueOf(u"Stripe"), u"1FA");
  machine.Activate(u"Cache");
  EXPECT_TRUE(machine.Shows(u"Advanced\\Add-in Card\\Cache"));
  EXPECT_EQ(machine.ValueOf(u"Policy"), u"Back") << "the smallest option stands in for a value that is none";

  machine.Press(Key::F10, Key::Enter);
  // Stripe is 0x1FA in two bytes, the low one first: FA 01. Bytes 2 and 3 belong to no question
  // and stay 0. Policy is 0x20000 in four bytes, 00 00 02 00: the option that stood in for the bad
  // value is saved although nobody chose it.
  EXPECT_EQ(Blob(card.Storage.begin(), card.Storage.begin() + 8), (Blob{0xFA, 1, 0, 0, 0, 0, 2, 0}));
}

TEST_F(OtherDrivers, TheReviewListsTheirChangedQuestions) {
  OpenCard({Numeric(u"Stripe", kTestStore.At(0, 2), 0, 0xFFFF)});
  machine.Fill(u"Stripe", u"12");
  machine.Press(Key::F10);
  // The review shows the old value and then the new one, for a driver's question just as for the
  // board's own.
  EXPECT_TRUE(machine.Shows(u"Stripe [0]->[12]"));
  EXPECT_FALSE(machine.Shows(kStrNoChanges));
}

TEST_F(OtherDrivers, RowsFollowFormsThatArriveChangeAndLeave) {
  machine.EnterSetup();
  machine.GoTo(u"Driver Health");
  card.Publish(CardForms({Checkbox(u"Old Question", Slot(0))}));
  // Setup follows new forms while it runs, not at the moment they are published, so each change is
  // given some time.
  machine.Wait(200ms);
  machine.Activate(u"Add-in Card");
  ASSERT_TRUE(machine.Shows(u"Old Question"));

  // Replaces the forms while their own page is open. The page has to show the new row, and the new
  // row has to work.
  card.Publish(CardForms({Checkbox(u"New Question", Slot(1))}));
  machine.Wait(200ms);
  EXPECT_FALSE(machine.Shows(u"Old Question"));
  machine.Activate(u"New Question");
  EXPECT_EQ(machine.ValueOf(u"New Question"), u"1");

  card.Withdraw();
  machine.Wait(200ms);
  EXPECT_TRUE(machine.Shows(u"Driver Health"));
  EXPECT_FALSE(machine.Shows(u"Add-in Card"));
  // Moving on to a row elsewhere shows that the focus and the list got over the loss of the page
  // they were on.
  machine.GoTo(u"Fast Boot");
}

// The forms list the form sets by a volatile count, which the store may refuse, whether a form set was there before
// setup opened or arrived while it is open.
TEST(OtherDriverCount, ListsThemWhenItCannotBePublished) {
  for (const bool arrivesInSetup : {false, true}) {
    FormsDriver card;
    Machine machine;
    // Refused from before setup opens, so the count cannot be published in either order of events.
    machine.Variables().FailWrites(EFI_OUT_OF_RESOURCES, u"DynamicPageCount");
    const auto publish = [&] {
      card.Publish(TestFormSet({Form(1, u"Add-in Card", {Checkbox(u"Old Question", Slot(0))})}));
    };
    if (!arrivesInSetup) publish();
    machine.EnterSetup();
    machine.GoTo(u"Driver Health");
    if (arrivesInSetup) publish(), machine.Wait(200ms);
    machine.Activate(u"Add-in Card");
    EXPECT_TRUE(machine.Shows(u"Old Question")) << arrivesInSetup;
  }
}

TEST_F(OtherDrivers, ACallbackMayReplaceTheFormThatItWasCalledFrom) {
  card.OnCallback = [this](const FormsDriver::Call& call) {
    // The form is replaced only when the action is about to change something. Other calls are
    // turned down, or each of them would publish the forms again.
    if (call.Action != EFI_BROWSER_ACTION_CHANGING) return EFI_UNSUPPORTED;
    // The form whose row made this call is gone when the callback returns, so setup must go on
    // with the new rows and not with the old one.
    card.Publish(CardForms({Text(u"Array", u"Created"), Action(u"Delete Array")}));
    return EFI_SUCCESS;
  };
  OpenCard({Action(u"Create Array").Interactive(7)});
  machine.Activate(u"Create Array");
  EXPECT_EQ(machine.ValueOf(u"Array"), u"Created");
  machine.GoTo(u"Delete Array");
}

TEST_F(OtherDrivers, TheFocusStaysOnAQuestionWhoseDriverRewroteTheForm) {
  const Items items = {String(u"Name", kTestStore.At(0, 20)).Interactive(7), Action(u"Next")};
  card.OnCallback = [&](const FormsDriver::Call& call) {
    // The same items are published again, so the rows are new but look alike. The focus has to
    // find Name among them, and Down has to go on from there.
    if (call.Action == EFI_BROWSER_ACTION_CHANGED) card.Publish(CardForms(items));
    return EFI_SUCCESS;
  };
  OpenCard(items);
  machine.Fill(u"Name", u"iqn");
  EXPECT_EQ(machine.FocusedPrompt(), u"Name");
  machine.Press(Key::Down);
  EXPECT_EQ(machine.FocusedPrompt(), u"Next");
}

TEST_F(OtherDrivers, WhatADriverDrawsItselfIsPaintedOver) {
  OpenCard({Action(u"Complain").Interactive(7)});
  const UINT32 before = machine.Screenshot().At(400, 400);
  // Set after the pixel has been read, so that the earlier reading is of the page without the
  // driver's drawing.
  card.OnCallback = [this](const FormsDriver::Call&) {
    auto& screen = machine.Firmware().Screen;
    EFI_GRAPHICS_OUTPUT_BLT_PIXEL blue{0xAA, 0, 0, 0};
    // Fills 400 by 60 pixels from (300, 380), thus x 300 to 699 and y 380 to 439, which covers the
    // pixel at (400, 400) that is compared.
    return screen.Blt(&screen, &blue, EfiBltVideoFill, 0, 0, 300, 380, 400, 60, 0);
  };
  machine.Activate(u"Complain");
  EXPECT_EQ(machine.Screenshot().At(400, 400), before);
}

TEST_F(OtherDrivers, ARefreshingQuestionIsReadAgain) {
  const std::vector<Option> states = {u"Idle", u"Rebuilding"};
  OpenCard({OneOf(u"Live", Slot(0), states).RefreshEvery(1), OneOf(u"Still", Slot(1), states)});
  // Both bytes change behind setup's back. Only Live asks to be read again each second, so after
  // 1.1 seconds it shows the new state while Still keeps the old one.
  card.Storage[0] = card.Storage[1] = 1;
  machine.Wait(1100ms);
  EXPECT_EQ(machine.ValueOf(u"Live"), u"Rebuilding");
  EXPECT_EQ(machine.ValueOf(u"Still"), u"Idle");
}

TEST_F(OtherDrivers, ADriverMayCloseItsForm) {
  card.OnCallback = [](const FormsDriver::Call& call) {
    // The request goes back through the call and is made only once the action has been carried
    // out. The page then closes and the one above it is shown.
    if (call.Action == EFI_BROWSER_ACTION_CHANGED) call.Request = EFI_BROWSER_ACTION_REQUEST_FORM_DISCARD_EXIT;
    return call.Action == EFI_BROWSER_ACTION_RETRIEVE ? EFI_UNSUPPORTED : EFI_SUCCESS;
  };
  OpenCard({Action(u"Done").Interactive(7)});
  machine.Activate(u"Done");
  EXPECT_TRUE(machine.Shows(u"Driver Health"));
}

TEST_F(OtherDrivers, ADriverThatRewritesItsFormsAsItClosesOneLeadsBackToTheLinkToIt) {
  Items items = {Checkbox(u"Alarm", Slot(0)), Submenu(2, u"Create", {Action(u"Create & Exit").Interactive(7)})};
  card.OnCallback = [&](const FormsDriver::Call& call) {
    if (call.Action != EFI_BROWSER_ACTION_CHANGED) return EFI_SUCCESS;
    // The list is kept outside the callback and grows by a row, so the forms published here are
    // those of before with Disk 0 added.
    items.push_back(Checkbox(u"Disk 0", Slot(1)));
    card.Publish(CardForms(items));
    call.Request = EFI_BROWSER_ACTION_REQUEST_FORM_SUBMIT_EXIT;
    return EFI_SUCCESS;
  };
  OpenCard(items);
  machine.Activate(u"Create");
  machine.Activate(u"Create & Exit");
  machine.Wait(200ms);
  EXPECT_TRUE(machine.Shows(u"Disk 0"));
  // The form that closes belongs to forms already replaced. The way back must find the link in the
  // new ones, where Create is still the row that led to it.
  EXPECT_EQ(machine.FocusedPrompt(), u"Create");
}

TEST_F(OtherDrivers, ADriverMayAskToLeaveSetupButOnlyWhileItsPagesAreShown) {
  // Starts as a request to exit, which is given even in answer to the calls made while the card's
  // page opens. Setup has to ignore it there, or the loop below would not find the page.
  EFI_BROWSER_ACTION_REQUEST request = EFI_BROWSER_ACTION_REQUEST_EXIT;
  // A careless driver, which answers FORM_OPEN and FORM_CLOSE with the same request.
  card.OnCallback = [&](const FormsDriver::Call& call) {
    call.Request = request;
    return EFI_SUCCESS;
  };
  OpenCard({Action(u"Done").Interactive(7)});
  // The request to exit comes last because it is the one confirmed with Enter. The first two are
  // answered with Esc, which keeps the page open for the next round.
  for (const auto& [asked, question] : {std::pair{EFI_BROWSER_ACTION_REQUEST_RESET, kStrAskResetWithoutSaving},
                                        {EFI_BROWSER_ACTION_REQUEST_SUBMIT, kStrAskSaveAndExit},
                                        {EFI_BROWSER_ACTION_REQUEST_EXIT, kStrAskExitWithoutSaving}}) {
    request = asked;
    machine.Activate(u"Done");
    EXPECT_TRUE(machine.Shows(question));
    machine.Press(asked == EFI_BROWSER_ACTION_REQUEST_EXIT ? Key::Enter : Key::Esc);
  }
  // The driver asks to exit in answer to FORM_CLOSE too, and that must not close the form a second
  // time.
  EXPECT_EQ(std::ranges::count(card.Actions, EFI_BROWSER_ACTION_FORM_CLOSE), 1);
}

// A change reaches each row that reads what changed: through a condition or its own value, in the same varstore or
// another, and whatever a driver's callback changed, down to a prompt.
TEST_F(OtherDrivers, EveryRowThatReadsAChangedValueFollowsIt) {
  constexpr UINT16 kLevelName = 100;
  // This value lives in a store that finds values by name, so the field holds the id of a string,
  // and the name is that string's text.
  const Field level{kTestNamedValues.Id, kLevelName, 1};
  FormSet forms = CardForms({
      Numeric(u"Mode", Slot(0), 0, 9),
      Numeric(u"Level", level, 0, 9),
      Numeric(u"Same Byte", Slot(0), 0, 9),
      GrayOutIf(Equals(Slot(0), 1), {Numeric(u"Grey On Mode", Slot(2), 0, 9)}),
      GrayOutIf(Equals(level, 2), {Numeric(u"Grey On Level", Slot(3), 0, 9)}),
      Numeric(u"Switch", Slot(4), 0, 9),
      SuppressIf(Equals(Slot(4), 1), {Numeric(u"Hidden By Driver", Slot(5), 0, 9)}),
      Text(u"Renamed By Driver", u"Read nothing"),
      Action(u"Rework").Interactive(7),
  });
  // The string must have exactly the id that the field names, or Level would have no name to be
  // read and written by.
  forms.OtherStrings.push_back(Pinned(kLevelName, u"Level"));
  card.NamedValues[u"Level"] = u"00";
  card.OnCallback = [this](const FormsDriver::Call& call) {
    if (call.Action != EFI_BROWSER_ACTION_CHANGING) return EFI_UNSUPPORTED;
    // Sets the byte at offset 4, the value of Switch, to 1, which is the condition that hides
    // Hidden By Driver. The user never touches Switch.
    std::u16string patch = u"OFFSET=4&WIDTH=1&VALUE=01";
    UINTN size = 0;
    EXPECT_EQ(gFormBrowser.BrowserCallback(&gFormBrowser, &size, patch.data(), false, &kTestFormSetGuid, u"Card"),
              EFI_SUCCESS);
    const EFI_STRING_ID prompt = card.Control(u"Renamed By Driver").Prompt;
    // Changes the text behind the prompt's id without publishing the forms again, so the row has
    // to read its prompt anew.
    EXPECT_EQ(gHiiString->SetString(gHiiString, card.Handle, prompt, "en-US", u"Named Anew", nullptr), EFI_SUCCESS);
    return EFI_SUCCESS;
  };
  card.Publish(forms);
  machine.EnterSetup();
  OpenCard();
  ASSERT_FALSE(machine.IsGreyed(u"Grey On Mode"));

  machine.Fill(u"Mode", u"1");
  EXPECT_TRUE(machine.IsGreyed(u"Grey On Mode"));
  // Same Byte reads the byte that Mode has just changed, so it shows 1 as well. Level is still 0
  // and greys nothing.
  EXPECT_EQ(machine.ValueOf(u"Same Byte"), u"1");
  EXPECT_FALSE(machine.IsGreyed(u"Grey On Level"));
  machine.Fill(u"Level", u"2");
  EXPECT_TRUE(machine.IsGreyed(u"Grey On Level"));
  // The same link the other way round: 3 written through Same Byte is no longer 1, so the grey row
  // is free again and Mode shows 3.
  machine.Fill(u"Same Byte", u"3");
  EXPECT_FALSE(machine.IsGreyed(u"Grey On Mode"));
  EXPECT_EQ(machine.ValueOf(u"Mode"), u"3");

  ASSERT_TRUE(machine.Shows(u"Hidden By Driver"));
  machine.Activate(u"Rework");
  EXPECT_FALSE(machine.Shows(u"Hidden By Driver"));
  EXPECT_TRUE(machine.Shows(u"Named Anew"));
}

TEST_F(OtherDrivers, SendFormShowsOnlyThatDriver) {
  card.Publish(CardForms({Checkbox(u"Alarm", Slot(0)), Submenu(2, u"Cache", {Checkbox(u"Read Ahead", Slot(1))})}));
  ASSERT_EQ(machine.LoadDriver(), EFI_SUCCESS);
  // A value that the call is not expected to return, so that success at the end shows that
  // SendForm came back.
  EFI_STATUS status = EFI_NOT_READY;
  machine.Start([&] { status = gFormBrowser.SendForm(&gFormBrowser, &card.Handle, 1, nullptr, 0, nullptr, nullptr); });
  EXPECT_TRUE(machine.Shows(u"Add-in Card"));
  EXPECT_FALSE(machine.Shows(u"Tuning"));
  machine.Activate(u"Read Ahead");
  machine.Press(Key::Esc);
  EXPECT_EQ(machine.FocusedPrompt(), u"Alarm");
  machine.Press(Key::Esc, Key::Enter);
  EXPECT_EQ(status, EFI_SUCCESS);
  // Read Ahead was switched on but left without saving, so its byte in the driver's storage must
  // still be 0.
  EXPECT_EQ(card.Storage[1], 0);
}

}  // namespace
