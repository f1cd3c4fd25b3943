/*
 * Walks through the pages of the text-mode setup as a user would, from tabs, links and hot keys to
 * leaving setup, on the board's own forms and on forms made up for the card. Keys and mouse
 * actions go to the running application, and the tests read back title, focus, colours and texts
 * from the console. Exit actions are followed further, to the stored variables, the card's
 * storage, the started images and the flags that outlive the application. Each test builds on the
 * page and focus its earlier steps left behind.
 */
#include "board/setup/form_ids.h"
#include "engine/boot/boot_flow.h"
#include "engine/boot/engine.h"
#include "host/device_paths.h"
#include "tests/engine/text/application/text_setup.h"
#include "tests/support/load_option.h"

namespace {

using namespace tools;

TEST_F(TextSetup, WalksTheBoardsTabsAndSubPages) {
  Open();
  EXPECT_EQ(Title(), u"VELK Setup - Copyright (C) 2018 Torvik");
  EXPECT_TRUE(Shows(kStrStartHelp));
  EXPECT_TRUE(Shows(u"Version 1.00.0000"));
  // Left from the first tab goes round to the last, and two Rights lead over the first to Main.
  Press(Key::Left);
  EXPECT_EQ(Title(), u"Exit");
  Press(Key::Right, Key::Right);
  ASSERT_EQ(Title(), u"Main");
  // The shown tab has foreground and background swapped, 0x71 against 0x17.
  EXPECT_EQ(AttributeAt(Console().Rows()[1].find(u"Main"), 1), 0x71);
  EXPECT_EQ(AttributeAt(Console().Rows()[1].find(u"Exit"), 1), 0x17);
  EXPECT_EQ(Focus(), u"System Language");
  EXPECT_TRUE(Shows(u"Choose the language of setup."));

  // Up goes round to the last item, the link to Security. Right does nothing there, since a
  // sub-page has no tabs.
  Press(Key::Up, Key::Enter, Key::Right);
  EXPECT_EQ(Title(), u"Security");
  EXPECT_EQ(Console().Rows()[1].find(u"Exit"), std::u16string::npos);
  Press(Key::Enter);
  // The password is asked for twice, the second time to confirm it.
  Answer(u"flint");
  Answer(u"flint");
  EXPECT_EQ(Value(u"Administrator Password Status"), "Installed");
  EXPECT_EQ(AttributeAt(3, Focused()->Row), 0x7F);
  Press(Key::Esc);
  EXPECT_EQ(Title(), u"Main");
  EXPECT_EQ(Focus(), u"Security");

  // The first Esc asks and the second declines, so setup goes on. Only Enter in the box ends it.
  Press(Key::Esc);
  EXPECT_TRUE(Shows(kStrAskExitWithoutSaving));
  Press(Key::Esc);
  EXPECT_FALSE(Shows(kStrAskExitWithoutSaving));
  EXPECT_FALSE(Finished());
  Press(Key::Esc, Key::Enter);
  EXPECT_TRUE(Finished());
}

TEST_F(TextSetup, HotKeysAndLegendClicksLoadAndSave) {
  OpenBoardForm(board::kFormBoot);
  Press(Key::F1);
  EXPECT_TRUE(Shows(u"Scroll help area upwards"));
  // Enter closes the key help. Turning Fast Boot off then grays USB Support, which shows as 0x78.
  Press(Key::Enter, u'+');
  EXPECT_EQ(Value(u"Fast Boot"), "[Disabled]");
  EXPECT_EQ(AttributeAt(3, RowOf(u"USB Support")), 0x78);
  Press(Key::F2, Key::Enter);
  EXPECT_EQ(Value(u"Fast Boot"), "[Enabled]");

  Press(u'+');
  // Neither the click beside Fast Boot nor the one on the empty left of the legend's row may open
  // a question.
  Send(Mouse(MouseEvent::Click, 70, RowOf(u"Fast Boot")));
  Send(Mouse(MouseEvent::Click, 10, 22));
  EXPECT_FALSE(Shows(u"?"));
  // Makes sure that the click below really hits the F3 entry of the legend.
  ASSERT_EQ(TextAt(67, 22, 3), u"F3:");
  Send(Mouse(MouseEvent::Click, 70, 22));
  Press(Key::Enter);
  EXPECT_EQ(Value(u"Fast Boot"), "[Enabled]");
  // A right click works like Esc, even where a left click did nothing.
  Send(Mouse(MouseEvent::RightClick, 10, 22));
  EXPECT_TRUE(Shows(kStrAskExitWithoutSaving));

  Press(Key::Esc, u'+', Key::F4, Key::Enter);
  EXPECT_TRUE(Finished());
  EXPECT_TRUE(gSavedInSetup);
  // The 0 is read from the stored variable, so F4 has written the change and not just closed
  // setup.
  EXPECT_EQ(VariableReadByIndex(SETUP_VAR_BOARD)[FindControl(u"Fast Boot").Offset], 0);
}

TEST_F(TextSetup, ALanguageThatCannotBeStoredAgainIsReported) {
  OpenBoardForm(board::kFormBoot);
  // Loading values stores the language again, so a variable that refuses the write turns F2 into a
  // reported failure.
  Variables().FailWrites(EFI_WRITE_PROTECTED, u"PlatformLang");
  Press(Key::F2, Key::Enter);
  EXPECT_TRUE(Shows(kStrSaveFailed));
}

TEST_F(TextSetup, ExitLinksAndDriversRequestsUseTextBoxes) {
  OpenCard({Checkbox(u"Submit", Card(0)).Interactive(5)});
  card.OnCallback = [](const auto& call) {
    // Asks for the submit only after the change has been made, so declining the box leaves the
    // edit in the cache.
    if (call.Action == EFI_BROWSER_ACTION_CHANGED) call.Request = EFI_BROWSER_ACTION_REQUEST_SUBMIT;
    return EFI_SUCCESS;
  };
  Press(u'+');
  EXPECT_TRUE(Shows(kStrAskSaveAndExit));
  Press(Key::Esc);

  OpenBoardForm(board::kFormExit);
  MoveTo(u"Save Changes");
  // The first Enter takes the link and the second confirms it. The edit from the card's form is
  // written from here, so saving is not limited to the shown page.
  Press(Key::Enter, Key::Enter);
  EXPECT_EQ(card.Storage[0], 1);
  MoveTo(u"Discard Changes & Reset");
  Press(Key::Enter, Key::Enter);
  EXPECT_TRUE(Finished() && gResetPending);
}

TEST_F(TextSetup, ExitLinksKeepUserDefaultsAndSaveAndReset) {
  // Reads the stored variable, which can differ from the cached value on the screen until a save.
  const auto storedFastBoot = [] { return VariableReadByIndex(SETUP_VAR_BOARD)[FindControl(u"Fast Boot").Offset]; };
  const auto runExitLink = [this](std::u16string_view link) {
    OpenBoardForm(board::kFormExit);
    MoveTo(link);
    Press(Key::Enter, Key::Enter);
  };
  OpenBoardForm(board::kFormBoot);
  Press(u'+');
  runExitLink(u"Save as User Defaults");
  OpenBoardForm(board::kFormBoot);
  // Turns Fast Boot on again after the user defaults were saved with it off, so that restoring
  // them makes a visible difference.
  Press(u'+');
  ASSERT_EQ(Value(u"Fast Boot"), "[Enabled]");
  runExitLink(u"Restore User Defaults");
  OpenBoardForm(board::kFormBoot);
  EXPECT_EQ(Value(u"Fast Boot"), "[Disabled]");
  // Restoring changes only the cache. The stored value becomes 0 only with the save below.
  EXPECT_EQ(storedFastBoot(), 1);

  runExitLink(u"Save Changes & Reset");
  EXPECT_TRUE(Finished() && gSavedInSetup && gResetPending);
  EXPECT_EQ(storedFastBoot(), 0);
}

TEST_F(TextSetup, LinksLaunchTheShellAndBootOptions) {
  host::Disk& disk = AttachDisk(host::PciPath(9, 0));
  disk.Put(u"\\os.efi", Images().Define("os"));
  Variables().Set(u"Boot0000", EFI_GLOBAL_VARIABLE,
                  LoadOption(u"Disk OS", DevicePath(disk.Path).AppendFile(u"\\os.efi"), 1, {}));
  OpenBoardForm(board::kFormExit);
  MoveTo(u"Launch EFI Shell from a Drive");
  // The disk has no shell yet, so the link must warn. After the file is added the same link, still
  // focused, starts it.
  Press(Key::Enter);
  EXPECT_TRUE(Shows(u"WARNING")) << "there is no shell to launch";
  Press(Key::Enter);
  disk.Put(u"\\Shell.efi", Images().Define("shell"));
  Press(Key::Enter);
  EXPECT_FALSE(Shows(u"WARNING"));
  EXPECT_EQ(Title(), u"Exit");

  OpenBoardForm(board::kFormBoot);
  MoveTo(u"Disk OS");
  Press(Key::Enter);
  // The list begins with the setup engine, which is started as an image itself. Setup is back on
  // its page after each launch.
  EXPECT_THAT(Images().Started(), testing::ElementsAre("SetupEngineEntry", "shell", "os"));
  EXPECT_EQ(Title(), u"Boot");
}

TEST_F(TextSetup, ALinkFocusesTheQuestionThatItNames) {
  const EFI_IFR_QUESTION link{.QuestionId = 40};
  // The link has the id 40 itself and names form 2 and question 12, which is Three, so the focus
  // must skip the two questions before it.
  Open(TestFormSet({
      Form(1, u"A", {Raw(Opcode(IfrOp::Ref, link, UINT16{2}, UINT16{12}))}),
      Form(2, u"B", {Checkbox(u"One", Card(0)), Checkbox(u"Two", Card(1)), Checkbox(u"Three", Card(2)).Id(12)}),
  }));
  Press(Key::Enter);
  EXPECT_EQ(Title(), u"B");
  EXPECT_EQ(Focus(), u"Three");
}

struct FormRequest {
  EFI_BROWSER_ACTION_REQUEST Request;
  bool Stored;  // and kept in the cache
  // The page shown afterwards: the card's own, or its parent when the request also exits.
  const char16_t* Title;
};

class DriversFormRequests : public TextSetup, public testing::WithParamInterface<FormRequest> {};

INSTANTIATE_TEST_SUITE_P(, DriversFormRequests,
                         testing::Values(FormRequest{EFI_BROWSER_ACTION_REQUEST_FORM_APPLY, true, u"Add-in Card"},
                                         FormRequest{EFI_BROWSER_ACTION_REQUEST_FORM_DISCARD, false, u"Add-in Card"},
                                         FormRequest{EFI_BROWSER_ACTION_REQUEST_FORM_SUBMIT_EXIT, true, u"Advanced"},
                                         FormRequest{EFI_BROWSER_ACTION_REQUEST_FORM_DISCARD_EXIT, false,
                                                     u"Advanced"}));

TEST_P(DriversFormRequests, ActOnTheShownPage) {
  OpenCard({Checkbox(u"Plain", Card(1)), Checkbox(u"Asks", Card(0)).Interactive(5)});
  card.OnCallback = [](const auto& call) {
    if (call.Action == EFI_BROWSER_ACTION_CHANGED) call.Request = GetParam().Request;
    return EFI_SUCCESS;
  };
  // Changes Plain first and then Asks, whose callback makes the request. Plain shares the outcome
  // because the request concerns the whole page.
  Press(u'+', Key::Down, u'+');
  EXPECT_EQ(card.Storage[1], GetParam().Stored);
  EXPECT_EQ(Cached(u"Plain"), GetParam().Stored);
  EXPECT_EQ(Title(), GetParam().Title);
}

TEST_F(TextSetup, GoesBackTheWayItCameAndKeepsToChecksAndModalForms) {
  Open(TestFormSet({
      Form(1, u"A", {Goto(u"To B", 2), Goto(u"Refused", 3).Interactive(7), Goto(u"To modal", 4)}),
      Form(2, u"B", {Goto(u"To C", 3)}),
      Form(3, u"C",
           {Checkbox(u"Odd", Card(0)).Containing({InconsistentIf(Equals(Card(0), 1), u"That is odd")}),
            Goto(u"To B", 2)}),
      Form(4, u"Modal", {Raw(Opcode(IfrOp::ModalTag)), Text(u"Stay")}),
  }));
  // Goes from A to B to C, where the changed checkbox breaks the form's rule, and Esc may not
  // leave the page.
  Press(Key::Enter, Key::Enter, u'+', Key::Esc);
  EXPECT_TRUE(Shows(u"That is odd"));
  Press(Key::Esc);
  EXPECT_EQ(Title(), u"C");
  // B's parent is C, whose link to it is the last.
  Press(u'+', Key::Down, Key::Enter, Key::Esc);
  EXPECT_EQ(Title(), u"Add-in Card");

  // The driver's refusal of the link keeps the focus on the same page.
  card.OnCallback = [](const auto&) { return EFI_ACCESS_DENIED; };
  Press(Key::Down, Key::Enter);
  EXPECT_EQ(Title(), u"Add-in Card");
  Press(Key::Esc);
  EXPECT_EQ(Title(), u"Advanced");
  MoveTo(u"Add-in Card");
  // Up goes round from the first link to the last, the modal form. Neither Esc, F1 nor a right
  // click gets out of it or opens a box.
  Press(Key::Enter, Key::Up, Key::Enter, Key::Esc, Key::F1);
  EXPECT_EQ(Title(), u"Modal");
  EXPECT_FALSE(Shows(u"Scroll help"));
  Send(Mouse(MouseEvent::RightClick, 10, 22));
  EXPECT_FALSE(Shows(kStrAskExitWithoutSaving));
}

TEST_F(TextSetup, ScrollsALongFormAndItsHelp) {
  std::u16string help;
  for (int line = 0; line < 13; ++line) help += FormatWideString(u"help %d.\r\n", line);
  Items items;
  for (int row = 0; row < 70; ++row) {
    const std::u16string name = FormatWideString(u"Row %d.", row);
    // Rows 0 to 39 can take the focus, and rows 40 to 69 are plain text that can only be scrolled.
    items.push_back(row < 40 ? Checkbox(name, Card(row)).Help(row == 0 ? help : help + u"more") : Text(name));
  }
  OpenCard(items);
  // The help has only a few lines more than fit, so four times m runs into its end, and k goes
  // back by one.
  Type(u"mmmmk");
  EXPECT_EQ(TextAt(67, 3, 7), u"help 1.");
  EXPECT_EQ(TextAt(65, 3, 1) + TextAt(65, 4, 1) + TextAt(65, 27, 1) + TextAt(65, 28, 1), u"▲█░▼");
  MoveTo(u"Row 39.");
  // Another question's help starts at its top again, whatever the scroll position was before.
  EXPECT_EQ(TextAt(67, 3, 7), u"help 0.");
  EXPECT_GE(RowOf(u"Row 39."), 27);

  // The texts behind the last question can be read, and then the focus goes round.
  for (int steps = 0; steps < 30 && !Shows(u"Row 69."); ++steps) Press(Key::Down);
  EXPECT_EQ(Focus(), u"");
  EXPECT_EQ(TextAt(65, 4, 1) + TextAt(65, 27, 1), u"░█");
  Press(Key::Down);
  EXPECT_EQ(Focus(), u"Row 0.");

  // The form shows 26 rows, 3 to 28 of the screen, so a page down brings Row 26 to the top.
  Press(Key::PageDown);
  EXPECT_EQ(Focus(), u"Row 26.");
  EXPECT_EQ(RowOf(u"Row 26."), 3);
  Press(Key::End);
  EXPECT_EQ(RowOf(u"Row 69."), 28);
  // With Row 69 at the bottom the page began at Row 44, so the page before it ends with Row 43.
  Press(Key::PageUp);
  EXPECT_TRUE(Shows(u"Row 43.") && !Shows(u"Row 45."));
  Press(Key::Home);
  EXPECT_EQ(Focus(), u"Row 0.");
}

TEST_F(TextSetup, ShowsTabsInGroupsOnTheSmallScreen) {
  Open(std::nullopt, kFallbackScreenSize);
  const SETUP_PAGE_RECORD& main = *PageFindByFormSet(SetupFormSetGuid, board::kFormMain);
  // The long title makes the tabs too wide for one line of 80 columns, so they are split into
  // groups with arrows at the ends.
  HiiSetStringAllLanguages(main.Handle, main.Title, u"Main, under a very much longer name");
  Press(Key::Right, Key::Right);
  EXPECT_EQ(TextAt(2, 1, 1) + TextAt(79, 1, 1), u" ►");
  EXPECT_EQ(TextAt(0, 1, 80).find(u"Exit"), std::u16string::npos);
  EXPECT_EQ(Value(u"System Language"), "[English]");
  Press(Key::Left, Key::Left);
  EXPECT_EQ(TextAt(2, 1, 1) + TextAt(79, 1, 1), u"◄ ");
  // The legend lies elsewhere on the small screen, and clicks have to follow it.
  Send(Mouse(MouseEvent::Click, 60, 20));
  EXPECT_TRUE(Shows(kStrAskSaveAndExit));
}

TEST_F(TextSetup, FollowsADriverThatReplacesAndWithdrawsItsForms) {
  const Item more = Action(u"More").Interactive(9);
  OpenCard({more});
  card.OnCallback = [&](const auto& call) {
    // The driver replaces its forms from inside the callback, while the control that called it is
    // still handling the key. The focus has to find More again, although a new question now stands
    // before it.
    if (call.Action == EFI_BROWSER_ACTION_CHANGING) card.Publish(TestForm({Checkbox(u"New", Card(0)), more}));
    return EFI_SUCCESS;
  };
  Press(Key::Enter);
  EXPECT_EQ(Value(u"New"), "[Disabled]");
  EXPECT_EQ(Focus(), u"More");
  // With its form gone the page cannot stay, and setup returns to the parent by itself within the
  // wait.
  card.Withdraw();
  Wait(300ms);
  EXPECT_EQ(Title(), u"Advanced");
}

TEST_F(TextSetup, TakesALockKeyThatNobodyWantsButNotALetter) {
  Open();
  constexpr UINT32 kNumLock = 85;
  TUI_ACTION numLock{.Kind = TUI_KIND_KEY, .Key = {.EfiKey = kNumLock}};
  // Reports the key as handled although nothing happens, while the letter below is handed back as
  // unsupported.
  EXPECT_EQ(gTuiApplication->HandleAction(numLock), EFI_SUCCESS);
  TUI_ACTION letter{.Kind = TUI_KIND_KEY, .Key = {.Key = {SCAN_NULL, u'q'}}};
  EXPECT_EQ(gTuiApplication->HandleAction(letter), EFI_UNSUPPORTED);
}

TEST_F(TextSetup, TheShutdownDestroysTheApplicationOrOnlyStopsIt) {
  Open();
  // At a nesting of 3 the shutdown only tells the application to finish, and the object must
  // remain.
  gBootFlowNesting = 3;
  TuiApplicationShutdown();
  Wait(200ms);
  ASSERT_TRUE(Finished() && gTuiApplication);
  // At 2 the shutdown destroys the application, and the pointers to its input action and page must
  // be cleared with it.
  gBootFlowNesting = 2;
  EXPECT_EQ(SetupEngineShutdown(EFI_SUCCESS), EFI_SUCCESS);
  EXPECT_FALSE(gTuiApplication || gTuiInputAction || gTextSetupPage);
}

}  // namespace
