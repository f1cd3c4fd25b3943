// Entering and leaving the graphical interface.
#include "base/hob_list.h"
#include "engine/core/graphical_setup.h"
#include "engine/core/hii_strings.h"
#include "engine/text/security/password_store.h"
#include "gui/pages/model/main_pages.h"
#include "gui/toolkit/screen_root.h"
#include "platform/uefi/mouse.h"
#include "resources/strings.h"
#include "tests/engine/boot/boot_machine.h"
#include "tests/support/shown_texts.h"

namespace {

// The layout is 1024 wide. With only 1280x1024 on offer it is scaled by 1280/1024 = 1.25, so the
// tab at 33 moves to 33 * 1.25 = 41.25, which is cut to 41.
TEST(GraphicalMain, PicksTheMode1024WideOrScalesToAnother) {
  const struct {
    std::vector<host::Resolution> Modes;
    UINT32 Width;
    int TabX;
  } cases[] = {{{{800, 600}, {1024, 600}, {1024, 768}}, 1024, 33}, {{{1280, 1024}}, 1280, 41}};
  for (const auto& [modes, width, tabX] : cases) {
    Machine machine;
    machine.Firmware().Screen.OfferModes(modes);
    machine.EnterSetup();
    EXPECT_EQ(machine.Screenshot().Width, width);
    EXPECT_EQ(FindShownText(u"Favorites")->Place.Left, tabX);
    EXPECT_TRUE(machine.Shows(u"Version 1.00.0000. Copyright (C) 2018"));
  }
}

// Captions follow the screen's height and the bar its width, so a screen narrower than 4:3 is the tight one.
TEST(GraphicalMain, EveryTabIsWhollyInItsBarInEveryLanguage) {
  // From the first mode to the second the height grows by 1024/768, about 1.33, but the width only
  // by 1.25, so the captions gain more than their bar does.
  for (const host::Resolution mode : {host::Resolution{1024, 768}, host::Resolution{1280, 1024}}) {
    for (const std::string_view language :
         {"en-US", "fr-FR", "zh-cht", "chs", "ja-JP", "de-DE", "es-ES", "ru-RU", "ko-KR"}) {
      Machine machine;
      machine.Firmware().Screen.OfferModes({mode});
      machine.PrepareBoard();
      machine.Variables().Set(u"PlatformLang", EFI_GLOBAL_VARIABLE, ElementBytes(language));
      machine.EnterSetup();
      // If the language were not taken, the loop would measure the same captions again and pass
      // without testing anything.
      ASSERT_EQ(gStringLanguage, language);
      const CView& tabs = *gAdvancedTabFocus->View->GetParent();
      const gfx::IntRect bar = tabs.GetParent()->GetScreenRect();
      for (const CView& tab : tabs.Children()) {
        // The intersection equals the tab only if no part of the tab lies outside the bar.
        EXPECT_EQ(tab.GetScreenRect().Intersection(bar), tab.GetScreenRect()) << language << " " << mode.Width;
      }
    }
  }
}

TEST(GraphicalMain, WithoutAMouseDriverThereIsNoSetup) {
  Machine machine;
  ASSERT_EQ(machine.LoadDriver(), EFI_SUCCESS);
  auto& mouse = *LocateProtocol<MOUSE_DRIVER_PROTOCOL>();
  // The protocol is taken away after the driver has loaded and before setup is entered, so it is
  // the entry that has to notice and leave setup inactive.
  ASSERT_EQ(UninstallProtocol(LocateHandles<MOUSE_DRIVER_PROTOCOL>()[0], mouse), EFI_SUCCESS);
  EXPECT_EQ(GraphicalSetupEnter(), EFI_NOT_FOUND);
  EXPECT_FALSE(gSetupActive);
}

// Lets 0, 3, 6 and so on up to 57 allocations pass and then fails one. Entering may end with an
// error or open setup all the same, but it must do one of the two. All the runs share one machine,
// so each also starts from what the failed one before it left.
TEST(GraphicalMain, EndsWhicheverAllocationFails) {
  Machine machine;
  ASSERT_EQ(machine.LoadDriver(), EFI_SUCCESS);
  int failures = 0;
  for (UINTN spared = 0; spared < 60; spared += 3) {
    EFI_STATUS status = EFI_SUCCESS;
    machine.Pool().Allocations().Arm(EFI_OUT_OF_RESOURCES, spared, 1);
    machine.Start([&] { status = GraphicalSetupEnter(); });
    // The failure is meant for the entry alone, so it is lifted before setup is used and left.
    machine.Pool().Allocations().Clear();
    if (!machine.Finished()) {
      ASSERT_TRUE(SetupPageIsShown()) << spared;
      machine.Press(Key::Esc, Key::Enter);
    }
    ASSERT_TRUE(machine.Finished()) << spared;
    failures += EFI_ERROR(status);
  }
  // Without at least one failed entry the loop would have proved nothing about failures.
  EXPECT_GT(failures, 0);
}

TEST(GraphicalMain, LeavesNothingBehindAndStartsAfresh) {
  Machine machine;
  ASSERT_EQ(machine.LoadDriver(), EFI_SUCCESS);
  // A copy by value, taken before setup puts its own functions in place, to compare with once
  // setup has gone.
  const POST_UI_PROTOCOL textServices = gPostUi;
  const auto visit = [&](const CHAR16* fastBoot) {
    // The call is still running when Start returns, with setup open, and the status is checked
    // only once the keys below have led out of it.
    machine.Start([] { EXPECT_EQ(GraphicalSetupEnter(), EFI_SUCCESS); });
    EXPECT_NE(gPostUi.ShowMenu, textServices.ShowMenu);
    // With nothing edited yet, F10 must find no changes, which shows that no edit is left over
    // from the visit before.
    machine.Press(Key::F10);
    EXPECT_TRUE(machine.Shows(u"You have not made any changes"));
    machine.Press(Key::Esc);
    // The caller alternates the value, so each visit has a real change to save.
    machine.Choose(u"Fast Boot", fastBoot);
    machine.Activate(u"Save Changes & Exit");
    machine.Press(Key::Enter);
    EXPECT_TRUE(machine.Finished());
    return machine.Pool().BlocksInUse();
  };
  // The count of the first visit is dropped, as it may differ by what is allocated once and then
  // kept. A leak in each visit would make the third count higher than the second.
  visit(u"Disabled");
  const UINTN second = visit(u"Enabled");
  EXPECT_LE(visit(u"Disabled"), second);
  EXPECT_TRUE(SameBytes(BytesOf(gPostUi), BytesOf(textServices)));
  EXPECT_EQ(machine.Screenshot().At(500, 300), 0U);
}

TEST(GraphicalMain, ThePasswordGateComesBeforeTheUpdateUtility) {
  Machine machine;
  machine.PrepareBoard();
  SETUP_PASSWORD_DATA stored{.AdministratorPassword = u"SECRET"};
  // The password is encoded in place, so this has to come before the structure is written to the
  // store.
  PasswordEncodeDefault(stored.AdministratorPassword, sizeof(stored.AdministratorPassword));
  machine.Variables().Set(kPasswordDataName, kPasswordDataGuid, BytesOf(stored));
  machine.Firmware().Handoff.BootMode = BOOT_IN_RECOVERY_MODE;
  ASSERT_EQ(machine.LoadDriver(), EFI_SUCCESS);
  machine.Start([] { Ignore(GraphicalSetupEnter()); });
  EXPECT_TRUE(machine.Shows(kStrEnterPassword));
  // While the password is being asked for, the graphical screen does not exist yet. It is there
  // only after the right answer.
  EXPECT_EQ(GetScreenRoot(), nullptr);
  // The stored password is in capitals and the typed one is not, so the letters' case must not
  // matter. The \r is the Enter key.
  machine.Type(u"secret\r");
  EXPECT_NE(GetScreenRoot(), nullptr);
}

TEST(GraphicalMain, ALanguageThatWasNotSavedIsDropped) {
  Machine machine;
  machine.EnterSetup();
  const std::u16string german = GetHiiString(gSetupHiiHandle, kStrLanguageName, "de-DE");
  // Gives German a text that differs from the English one, so that the page itself shows which
  // language is in use.
  HiiSetStringForLanguage(gSetupHiiHandle, kStrHardwareMonitor, "de-DE", u"Messwerte");
  machine.Click(255, 56);
  machine.Click(german);
  EXPECT_EQ(gStringLanguage, "de-DE");
  EXPECT_TRUE(machine.Shows(u"Messwerte"));
  machine.Press(Key::F2, Key::Enter);
  EXPECT_TRUE(machine.Shows(u"Hardware Monitor"));

  machine.Choose(u"System Language", german);
  EXPECT_TRUE(machine.Shows(u"Messwerte"));
  // Esc and Enter leave without saving. The language in use and the stored one must both be
  // English again, or the next start would come up in German.
  machine.Press(Key::Esc, Key::Enter);
  EXPECT_EQ(gStringLanguage, "en-US");
  EXPECT_EQ(AsciiTextIn(machine.Variables().Data(u"PlatformLang")), "en-US");
}

// The list's names are added in the language being read first: a list shown in another finds them all the same.
TEST(GraphicalMain, TheLanguageListNamesEveryLanguageInEachOfThem) {
  Machine machine;
  machine.EnterSetup();
  const auto name = [](const char* code) { return GetHiiString(gSetupHiiHandle, kStrLanguageName, code); };
  machine.Choose(u"System Language", name("de-DE"));
  ASSERT_EQ(gStringLanguage, "de-DE");
  // The prompts have changed with the language, so from here on the row is found by its German
  // name.
  machine.Choose(u"Systemsprache", name("fr-FR"));
  EXPECT_EQ(gStringLanguage, "fr-FR");
  EXPECT_EQ(machine.ValueOf(u"Langue du système"), name("fr-FR"));
}

TEST(GraphicalMain, ALanguageThatCannotBeTakenBackIsReported) {
  Machine machine;
  machine.EnterSetup();
  machine.Choose(u"System Language", GetHiiString(gSetupHiiHandle, kStrLanguageName, "de-DE"));
  // Set only after German has been chosen, so that the choice goes through and taking it back with
  // F2 is what fails.
  machine.Variables().FailWrites(EFI_WRITE_PROTECTED, u"PlatformLang");
  machine.Press(Key::F2, Key::Enter);
  EXPECT_TRUE(machine.Shows(kStrSaveFailed));
}

// The board's readings are the same text in every language, and a language chosen in setup reads them all the same.
TEST(GraphicalMain, TheMainPageShowsTheBoardInTheLanguageChosen) {
  const struct {
    const CHAR16* English;
    const CHAR16* German;
  } rows[] = {{u"Board Model", u"Mainboard-Modell"}, {u"BIOS Version", u"BIOS-Version"},
              {u"Processor", u"Prozessor"},          {u"Processor Speed", u"Prozessortakt"},
              {u"Total Memory", u"Gesamtspeicher"},  {u"Memory Frequency", u"Speichertakt"}};
  // The text shown to the right of the prompt, in its row.
  const auto valueOf = [](const CHAR16* prompt) {
    const std::optional<ShownText> shown = FindShownText(prompt);
    // A missing prompt gives this marker and a missing value gives empty text, so a failed
    // comparison tells the two apart.
    if (!shown) return std::u16string(u"(no such row)");
    for (const ShownText& text : ShownTexts()) {
      if (text.Place.Top == shown->Place.Top && text.Place.Left > shown->Place.Right) return text.Text;
    }
    return std::u16string();
  };
  Machine machine;
  machine.EnterSetup();
  machine.Click(u"Main");
  std::vector<std::u16string> english;
  for (const auto& row : rows) english.push_back(valueOf(row.English));
  // One value is held to a fixed text. The others are only compared between the languages.
  EXPECT_EQ(english.front(), u"VANTA K100Q-X R2.0");

  machine.Choose(u"System Language", GetHiiString(gSetupHiiHandle, kStrLanguageName, "de-DE"));
  for (size_t row = 0; row < std::size(rows); ++row) {
    EXPECT_FALSE(english[row].empty()) << row;
    EXPECT_EQ(valueOf(rows[row].German), english[row]) << row;
  }
}

// The title is as long as its language makes it, and what follows it moves along.
TEST(GraphicalMain, TheTitleFollowsTheLanguageChosenInSetup) {
  // The title's text, and where the slash after it begins.
  const auto topBar = [] {
    // Stays empty if the title or the slash is not found. The checks for the German title and for
    // a gap above 0 then fail.
    std::pair<std::u16string, int> found;
    const std::optional<ShownText> slash = FindShownText(u"/");
    if (const std::optional<ShownText> title = FindShownText(GetHiiString(kStrUtilityTitle)); title && slash) {
      // The gap is measured and not the slash's position: the position depends on how long the
      // title is, while the gap must be the same in both languages.
      found = {title->Text, slash->Place.Left - title->Place.Right};
    }
    return found;
  };
  // What a start in German shows is the measure for a change to German within setup. The block
  // below ends that first machine before the second is built.
  std::pair<std::u16string, int> bootedInGerman;
  {
    Machine machine;
    machine.PrepareBoard();
    machine.Variables().Set(u"PlatformLang", EFI_GLOBAL_VARIABLE, ElementBytes(std::string_view("de-DE")));
    machine.EnterSetup();
    bootedInGerman = topBar();
  }
  EXPECT_EQ(bootedInGerman.first, u"UEFI-BIOS-Dienstprogramm");
  EXPECT_GT(bootedInGerman.second, 0);

  Machine machine;
  machine.EnterSetup();
  EXPECT_EQ(topBar().second, bootedInGerman.second);
  machine.Choose(u"System Language", GetHiiString(gSetupHiiHandle, kStrLanguageName, "de-DE"));
  EXPECT_EQ(topBar(), bootedInGerman);
  EXPECT_TRUE(machine.Shows(u"Erweiterter Modus"));
  EXPECT_TRUE(machine.Shows(u"Version 1.00.0000. Copyright (C) 2018 Torvik")) << "filled in once read in German";
}

}  // namespace
