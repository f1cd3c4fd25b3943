#include "engine/boot/engine.h"

#include <gmock/gmock.h>

#include "base/protocols.h"
#include "engine/boot/console_arrival.h"
#include "engine/core/console_strings.h"
#include "engine/core/glyph_widths.h"
#include "engine/core/hii_strings.h"
#include "engine/core/hooks.h"
#include "platform/uefi/post_ui.h"
#include "resources/strings.h"
#include "tests/support/machine.h"

namespace {

TEST(DriverEntry, PublishesItsProtocolsOnOneHandleAndLeavesOneFormBrowser) {
  Machine machine;
  EFI_FORM_BROWSER2_PROTOCOL earlierBrowser{};
  ASSERT_EQ(InstallProtocol(earlierBrowser), EFI_SUCCESS);
  EFI_HANDLE keyboard = gSystemTable->ConsoleInHandle;

  ASSERT_EQ(machine.LoadDriver(), EFI_SUCCESS);

  const auto browsers = LocateHandles<EFI_FORM_BROWSER2_PROTOCOL>();
  ASSERT_EQ(browsers.size(), 1U);
  EXPECT_NE(HandleProtocol<POST_UI_PROTOCOL>(browsers[0]), nullptr);
  EXPECT_NE(HandleProtocol<SETUP_SCREEN_INFO_PROTOCOL>(browsers[0]), nullptr);
  EXPECT_TRUE(GetHiiString(kStrSetupTitle).starts_with(u"VELK Setup"));
  EXPECT_EQ(gSystemTable->ConsoleInHandle, keyboard);
}

// What the firmware holds that could point into an image.
auto Footprint(Machine& machine) {
  host::Firmware& firmware = machine.Firmware();
  return std::tuple(firmware.Protocols.InstalledProtocols(), firmware.Time.OpenEvents(),
                    firmware.Forms.PackageListCount());
}

TEST(DriverEntry, LeavesNothingBehindWithoutItsSetupData) {
  Machine machine;
  machine.UseSetupData({});
  const auto before = Footprint(machine);
  EXPECT_EQ(machine.LoadDriver(), EFI_NOT_FOUND);
  EXPECT_EQ(Footprint(machine), before);
}

TEST(DriverEntry, LeavesNothingBehindWhenItsProtocolIsRefused) {
  constexpr UINTN kInstallsOfTheLoader = 2;
  Machine machine;
  machine.PrepareBoard();
  const auto before = Footprint(machine);
  machine.Firmware().Protocols.Installs().Arm(EFI_OUT_OF_RESOURCES, kInstallsOfTheLoader + 1);
  EXPECT_EQ(machine.LoadDriver(), EFI_OUT_OF_RESOURCES);
  EXPECT_EQ(Footprint(machine), before);
}

TEST(ConsoleArrival, TheLogoWaitsForTheLastConsole) {
  Machine machine;
  machine.PrepareBoard();
  auto* control = LocateProtocol<EFI_CONSOLE_CONTROL_PROTOCOL>();
  ASSERT_EQ(UninstallProtocol(LocateHandles<EFI_CONSOLE_CONTROL_PROTOCOL>()[0], *control), EFI_SUCCESS);
  ASSERT_EQ(machine.LoadDriver(), EFI_SUCCESS);
  EXPECT_EQ(machine.Firmware().Screen.Writes(), 0U);

  ASSERT_EQ(InstallProtocol(*control), EFI_SUCCESS);
  EXPECT_EQ(gConsoleMask, 0x1FU);
  EXPECT_GT(machine.Firmware().Screen.Writes(), 0U);
}

TEST(Languages, FollowThePlatformsListThenItsLanguageThenEnglish) {
  const struct {
    std::string_view Codes, Language;
    std::vector<std::string> Expected;
  } cases[] = {{"en-US;;fr-FR", "de-DE", {"en-US", "fr-FR"}}, {"", "de-DE", {"de-DE"}}, {"", "", {"en-US"}}};
  for (const auto& [codes, language, expected] : cases) {
    Machine machine;
    ASSERT_EQ(machine.LoadDriver(), EFI_SUCCESS);
    machine.Variables().Set(u"PlatformLangCodes", EFI_GLOBAL_VARIABLE, ElementBytes(codes));
    machine.Variables().Set(u"PlatformLang", EFI_GLOBAL_VARIABLE, ElementBytes(language));
    LanguageInitList();
    EXPECT_TRUE(std::ranges::equal(gLanguageList, expected, {}, &LANGUAGE_RECORD::Code)) << codes << language;
    LanguageAddNameStrings();
    EXPECT_EQ(GetHiiString(gSetupHiiHandle, gLanguageList.back().NameId, expected[0]), gLanguageList.back().Name);
  }
}

TEST(HiiStrings, AreSetInTheBestLanguageAndReadWithEnglishAsTheLastResort) {
  Machine machine;
  ASSERT_EQ(machine.LoadDriver(), EFI_SUCCESS);
  const std::u16string longText(500, u'x');
  const EFI_STRING_ID id = HiiNewStringAllLanguages(gSetupHiiHandle, longText);

  EXPECT_EQ(HiiSetStringForLanguage(gSetupHiiHandle, id, "de-CH", u"Grüezi"), id);
  EXPECT_EQ(HiiSetStringForLanguage(gSetupHiiHandle, id, "it-IT", u"Ciao"), kNoString);
  EXPECT_EQ(GetHiiString(gSetupHiiHandle, id, "de-DE"), u"Grüezi");
  gStringLanguage = "it-IT";
  EXPECT_EQ(GetHiiString(id), longText);
  EXPECT_EQ(HiiReadStringCurrentLanguage(gSetupHiiHandle, id + 1), std::nullopt);
  EXPECT_EQ(GetStringDisplayWidth(u"abc"), 57U);
}

TEST(HiiStrings, AreEnglishOnTheConsoleWhenItsFontLacksACharacter) {
  Machine machine;
  ASSERT_EQ(machine.LoadDriver(), EFI_SUCCESS);
  gStringLanguage = "de-DE";
  HiiSetStringForLanguage(gSetupHiiHandle, kStrEnterPassword, "de-DE", u"Schlüssel\r\n");
  EXPECT_EQ(GetConsoleString(kStrEnterPassword), u"Schlüssel\r\n");
  HiiSetStringForLanguage(gSetupHiiHandle, kStrEnterPassword, "de-DE", u"Schl\uE000ssel");
  EXPECT_EQ(GetConsoleString(kStrEnterPassword), u"Enter Password");
}

TEST(Hooks, TheDefaultRunsOnlyForAHookThatTheTableLacks) {
  static int runs;
  HookInvoke(HOOK_RESERVED_27, [] { ++runs; });
  EXPECT_EQ(runs, 0);
  HookInvoke(static_cast<HOOK_ID>(HOOK_RESERVED_27 + 1), [] { ++runs; });
  EXPECT_EQ(runs, 1);
}

}  // namespace
