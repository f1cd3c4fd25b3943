#include "engine/core/hii_strings.h"
#include "engine/text/screen/post_screen.h"
#include "engine/text/security/hdd_devices.h"
#include "tests/engine/boot/boot_machine.h"

namespace {

// The box around the pixels of one colour.
ScreenRect Extent(const host::Picture& screen, UINT32 color, UINTN fromRow = 0) {
  UINTN left = screen.Width, top = screen.Height, right = 0, bottom = 0;
  for (UINTN y = fromRow; y < screen.Height; ++y) {
    for (UINTN x = 0; x < screen.Width; ++x) {
      if (screen.At(x, y) != color) continue;
      left = std::min(left, x), top = std::min(top, y), right = std::max(right, x + 1),
      bottom = std::max(bottom, y + 1);
    }
  }
  return right != 0 ? ScreenRect{left, top, right - left, bottom - top} : ScreenRect{};
}

// As another driver reads a string: in that language or not at all.
std::u16string ReadOnlyIn(const char* language, EFI_STRING_ID id) {
  CHAR16 text[100] = {};
  UINTN size = sizeof(text);
  const EFI_STATUS status = gHiiString->GetString(gHiiString, language, gSetupHiiHandle, id, text, &size, nullptr);
  return EFI_ERROR(status) ? std::u16string() : std::u16string(text);
}

TEST(PostLogo, ThePromptIsTextOrOnAVeryLargeScreenAPicture) {
  constexpr UINT32 kPromptGrey = 0x989898;
  const std::tuple<host::Resolution, bool, UINTN> cases[] = {
      {{1920, 1080}, true, 392}, {{3840, 2160}, true, 653}, {{1920, 1080}, false, 0}};
  for (const auto& [size, shown, width] : cases) {
    BootMachine machine;
    machine.Firmware().Screen.OfferModes({size});
    machine.ChangeSetup([shown = shown](auto& setup) { setup.ShowSetupPrompt = shown; });
    machine.PowerOn();
    const ScreenRect prompt = Extent(machine.Screenshot(), kPromptGrey, size.Height - 220);
    EXPECT_NEAR(prompt.Width, width, 30);
    EXPECT_NEAR(prompt.X + prompt.Width / 2.0, shown ? size.Width / 2.0 : 0, 10);
  }
}

TEST(PostLogo, TabLeavesItForTheMessages) {
  BootMachine machine;
  machine.PowerOn();
  EXPECT_EQ(gPostUi.PrintMessage(u"Memory OK"), EFI_SUCCESS);
  EXPECT_FALSE(machine.Shows(u"Memory OK"));
  machine.Press(Key::Tab);
  EXPECT_TRUE(machine.Shows(u"Memory OK"));
  EXPECT_EQ(gPostUi.SwitchToTextPost(), EFI_UNSUPPORTED);
  EXPECT_EQ(gPostUi.DrawGraphicsString(u"x", 0, 0, 0, 0, 0), EFI_UNSUPPORTED);
}

TEST(PostServices, RefuseWhatTheyCannotDo) {
  BootMachine machine;
  ASSERT_EQ(machine.LoadDriver(), EFI_SUCCESS);
  UINTN column = 0, row = 0;
  EXPECT_EQ(gPostUi.SetCursor(5, 6), EFI_SUCCESS);
  EXPECT_EQ(gPostUi.SetCursor(150, 1), EFI_UNSUPPORTED);
  EXPECT_EQ(gPostUi.GetCursor(&column, &row), EFI_SUCCESS);
  EXPECT_EQ(std::pair(column, row), std::pair(5UL, 6UL));
  EXPECT_EQ(gPostUi.PrintMessageWithAttribute(u"x", 2), EFI_UNSUPPORTED);
  EXPECT_EQ(gPostUi.StartProgressBar(0, 0, 100, 10, 0), EFI_INVALID_PARAMETER);
  EXPECT_EQ(gPostUi.AdvanceProgressBar(), EFI_UNSUPPORTED);
  EXPECT_EQ(gPostUi.ShowMenu(nullptr, 0, 0, nullptr, 0, nullptr), EFI_NOT_READY);
  gSystemTable->ConOut = nullptr;
  EXPECT_EQ(gPostUi.ShowInfoBox(u"", u"", 0, nullptr), EFI_NOT_READY);
}

TEST(PostServices, AProgressBarStartedBeforeTheLogoIsAWholeNumberOfSteps) {
  BootMachine machine;
  ASSERT_EQ(machine.LoadDriver(), EFI_SUCCESS);
  EXPECT_EQ(gPostUi.StartProgressBar(10, 470, 103, 8, 4), EFI_SUCCESS);
  PostScreenInitialize();
  EXPECT_EQ(Extent(machine.Screenshot(), 0xC0C0C0, 470).Width, 100U);
}

TEST(PostServices, AnOverrideTakesTheBoxesAndMayTakeThePhase) {
  BootMachine machine;
  ASSERT_EQ(machine.LoadDriver(), EFI_SUCCESS);
  POST_UI_OVERRIDE_PROTOCOL services{};
  services.ShowMessageBox = [](const CHAR16*, const CHAR16* text, MessageBoxType, UINT8* answer)
                                EFIAPI { return *answer = *text, EFI_TIMEOUT; };
  services.GetBootPhase = []() EFIAPI { return 42U; };
  services.Initialize = [](EFI_HANDLE, EFI_SYSTEM_TABLE*) EFIAPI { return EFI_SUCCESS; };
  services.SetData = [](POST_UI_OVERRIDE_DATA_ID id, BOOLEAN, void* first, void* second) EFIAPI {
    if (id == POST_UI_OVERRIDE_DATA_ID::FlowFlags) static_cast<POST_FLOW_FLAGS*>(second)->OverrideOwnsBootPhase = 1;
    if (id == POST_UI_OVERRIDE_DATA_ID::Languages) {
      const POST_UI_LANGUAGE& french = (*static_cast<POST_UI_LANGUAGE**>(first))[1];
      EXPECT_STREQ(french.Code, "fr-FR");
      // The name reads the same whatever the language, so the other driver can show the list in any; so do the
      // names of the drives, which that driver may read in any of them.
      EXPECT_EQ(GetHiiString(gSetupHiiHandle, french.NameId, "de-DE"), french.Name);
      EXPECT_EQ(ReadOnlyIn("fr-FR", HddSecurityGetDevice(0)->ModelId), u"VELK Vault 500GB");
    }
    return EFI_SUCCESS;
  };
  Provide(services);
  EXPECT_EQ(gPostUi.GetBootPhase(), 2U);
  UINT8 answer = 0;
  EXPECT_EQ(gPostUi.ShowMessageBox(u"", u"Q", MessageBoxType::Ok, &answer), EFI_TIMEOUT);
  EXPECT_EQ(answer, 'Q');
  EXPECT_EQ(gPostUi.GetBootPhase(), 42U);
}

}  // namespace
