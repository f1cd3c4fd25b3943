#include "engine/boot/boot_launch.h"
#include "engine/boot/hot_keys.h"
#include "engine/text/dialogs/key_map.h"
#include "engine/text/images/bmp_file.h"
#include "engine/text/security/password_gates.h"
#include "platform/uefi/board_hooks.h"
#include "resources/strings.h"
#include "tests/engine/boot/boot_machine.h"

namespace {

TEST(PostWait, LastsAsLongAsTheTimeOutSays) {
  const std::pair<std::optional<UINT16>, host::Duration> cases[] = {{0, 0s}, {4, 4s}, {std::nullopt, 10s}};
  for (const auto& [stored, wait] : cases) {
    BootMachine machine;
    machine.AddOption(0, "os", TakeOver);
    machine.PrepareBoard();
    machine.SetWords(u"Timeout", stored ? Words{*stored} : Words{}, kBoardSetupGuid);
    machine.PowerOn();
    EXPECT_FALSE(wait != 0s && machine.Boots("os", wait - 500ms));
    EXPECT_TRUE(machine.Boots("os", 1s));
    EXPECT_THAT(machine.StoredWords(u"Timeout"), ElementsAre(stored.value_or(10)));
  }
}

TEST(PostWait, KeysDecideAnEndlessWait) {
  const std::pair<Key, bool> keys[] = {{Key::Delete, true},
                                       {Key::F2, true},
                                       {u'.', true},
                                       {Key::Delete.With(EFI_LEFT_SHIFT_PRESSED), false},
                                       {u'x', false}};
  for (const auto& [key, opensSetup] : keys) {
    BootMachine machine;
    machine.AddOption(0, "os", TakeOver);
    machine.SetTimeout(0xFFFF);
    machine.PowerOn();
    EXPECT_FALSE(machine.Boots("os"));
    machine.Press(key);
    EXPECT_EQ(machine.OpensSetup(1s), opensSetup);
  }
}

TEST(PostWait, OnlyTheFirstKeyOfABurstCounts) {
  BootMachine machine;
  ASSERT_EQ(machine.LoadDriver(), EFI_SUCCESS);
  machine.Queue(Key::F8);
  machine.Queue(Key::Delete);
  machine.Wait(1s);
  EXPECT_EQ(gBootFlowValue, BootFlowCode::BootMenu);
  EXPECT_FALSE(gEnterSetupRequest);
}

TEST(PostWait, F8DoesNothingWhenTheBootMenuIsDisabled) {
  BootMachine machine;
  machine.AddOption(0, "os", TakeOver);
  machine.ChangeSetup([](auto& setup) { setup.BootMenuDisabled = 1; });
  machine.PowerOn();
  machine.Press(Key::F8);
  EXPECT_TRUE(machine.Boots("os", 1s));
  EXPECT_FALSE(machine.OpensSetup(0s));
}

TEST(PostWait, AKeyOptionBootsItsOptionOnlyWhileThatIsUnchanged) {
  constexpr UINT32 kControl = 1 << 9;
  const struct {
    UINT32 KeyCount, CrcError, Held;
    const char* Booted;
  } cases[] = {{1, 0, EFI_LEFT_CONTROL_PRESSED, "rescue"},
               {1, 0, EFI_RIGHT_CONTROL_PRESSED, "rescue"},
               {1, 0, 0, "os"},
               {1, 0, EFI_LEFT_CONTROL_PRESSED | EFI_LEFT_ALT_PRESSED, "os"},
               {1, 1, EFI_LEFT_CONTROL_PRESSED, "os"},
               {3, 0, EFI_LEFT_CONTROL_PRESSED, "os"}};
  for (const auto& test : cases) {
    BootMachine machine;
    machine.AddOption(0, "os", TakeOver);
    machine.AddOption(7, "rescue", TakeOver);
    const auto option = machine.Variables().Data(u"Boot0007");
    UINT32 crc = 0;
    ASSERT_EQ(gBootServices->CalculateCrc32(option.data(), option.size(), &crc), EFI_SUCCESS);
    ByteWriter key;
    key.LittleEndian32(kControl | test.KeyCount << 30).LittleEndian32(crc + test.CrcError).LittleEndian16(7);
    machine.Variables().Set(u"Key00A1", EFI_GLOBAL_VARIABLE, key.Write(EFI_INPUT_KEY{SCAN_F5, 0}).View());
    machine.PowerOn();
    machine.Press(Key::F5.With(test.Held));
    machine.Wait(5s);
    EXPECT_THAT(machine.Started(), ElementsAre(test.Booted));
    EXPECT_EQ(machine.Variables().Read<UINT32>(u"BootOptionSupport") & 1, 1U);
  }
}

TEST(PostWait, AHotKeyOnAKeyboardThatCameLateWaitsForTheBootPassword) {
  BootMachine machine;
  machine.AddOption(7, "rescue", TakeOver);
  machine.PrepareBoard();
  SETUP_PASSWORD_DATA passwords{};
  passwords.UserPassword[0] = u'U';
  machine.Variables().Set(kPasswordDataName, kPasswordDataGuid, BytesOf(passwords), kStoredBoot);
  auto* keyboard = std::exchange(gSystemTable->ConIn, nullptr);
  ASSERT_EQ(machine.LoadDriver(), EFI_SUCCESS);
  gSystemTable->ConIn = keyboard;
  gHotKeyHandlerQueries.push_back([](const POPUP_HOT_KEY& key) -> HotKeyHandler {
    if (key.ScanCode != SCAN_F5) return nullptr;
    return [] { return BootOptionBootByNumber(7); };
  });
  machine.Queue(Key::F5);
  machine.PowerOn();
  EXPECT_FALSE(machine.Boots("rescue", 1s));
  machine.Press(u'u', Key::Enter);
  EXPECT_TRUE(machine.Boots("rescue", 500ms));
}

TEST(BootFlow, TheOperatingSystemCanAskForSetupOnce) {
  BootMachine machine;
  machine.AddOption(0, "os", TakeOver);
  machine.Variables().Set(u"OsIndications", EFI_GLOBAL_VARIABLE, BytesOf(UINT64{0x41}));
  machine.PowerOn();
  EXPECT_TRUE(machine.OpensSetup(1s));
  EXPECT_EQ(machine.Variables().Read<UINT64>(u"OsIndications"), 0x40U);
  machine.Restart();
  EXPECT_FALSE(machine.OpensSetup(5s));
}

// Were they taken without being cleared, they would be taken again at every boot.
TEST(BootFlow, ARequestThatCannotBeClearedIsLeftForTheNextBoot) {
  struct Case {
    const CHAR16* Failing;
    const CHAR16* Request;
    std::vector<UINT8> Bytes;
  };
  const Case cases[] = {{u"BootNext", u"BootNext", {4, 0}}, {u"BootFlow", u"OsIndications", {1, 0, 0, 0, 0, 0, 0, 0}}};
  for (const auto& [failing, request, bytes] : cases) {
    BootMachine machine;
    machine.AddOption(1, "os", TakeOver);
    machine.AddOption(4, "next", TakeOver);
    machine.SetWords(u"BootOrder", {1});
    machine.Variables().Set(request, EFI_GLOBAL_VARIABLE, bytes);
    machine.Variables().FailWrites(EFI_WRITE_PROTECTED, failing);
    machine.PowerOn();
    EXPECT_TRUE(machine.Boots("os", 15s)) << Narrow(request);
    EXPECT_THAT(machine.Started(), ElementsAre("os"));
    EXPECT_EQ(machine.Variables().Data(request), bytes);
  }
}

TEST(BootFlow, TriesBootNextThenTheOrderThenOpensSetup) {
  BootMachine machine;
  machine.AddOption(1, "first");
  machine.AddOption(2, "second");
  machine.AddOption(3, "off", Fail, kInactive);
  machine.AddOption(
      4, "next",
      [&](EFI_HANDLE) {
        EXPECT_THAT(machine.StoredWords(u"BootNext"), IsEmpty());
        EXPECT_THAT(machine.StoredWords(u"BootCurrent"), ElementsAre(4));
        return EFI_ABORTED;
      },
      kInactive);
  machine.SetWords(u"BootOrder", {2, 3, 1});
  machine.SetWords(u"BootNext", {4});
  std::vector<std::string> beforeSetup;
  Event watch;
  ASSERT_EQ(watch.WatchProtocol(gSetupExitSignalGuid, [&] { beforeSetup = machine.Started(), watch.Close(); }),
            EFI_SUCCESS);
  machine.PowerOn();
  ASSERT_TRUE(machine.OpensSetup());
  EXPECT_THAT(gSetupActive ? machine.Started() : beforeSetup, ElementsAre("next", "second", "first"));
  EXPECT_THAT(machine.StoredWords(u"BootCurrent"), IsEmpty());
  EXPECT_THAT(machine.Firmware().StatusCodes, testing::IsSupersetOf({0x03051001, 0x03051003}));
}

TEST(BootFlow, DamagedVariablesDoNotStopTheBoot) {
  BootMachine machine;
  const std::vector<UINT8> damaged[] = {
      {1},
      {1, 0, 0, 0, 4, 0, 'A', 0},                                  // an endless description
      {1, 0, 0, 0, 0xFF, 0xFF, 0, 0, 0x7F, 0xFF, 4, 0},            // more paths than bytes
      {1, 0, 0, 0, 8, 0, 0, 0, 1, 1, 0, 0, 0x7F, 0xFF, 4, 0},      // a node of length 0
      {1, 0, 0, 0, 8, 0, 0, 0, 5, 1, 4, 0, 0x7F, 0xFF, 4, 0},      // a legacy node without a device type
      {1, 0, 0, 0, 9, 0, 0, 0, 4, 1, 5, 0, 1, 0x7F, 0xFF, 4, 0}};  // a short partition node
  for (UINTN i = 0; i < std::size(damaged); ++i) {
    for (const CHAR16* name : {u"Boot%04X", u"Driver%04X", u"Key%04X"}) {
      machine.Variables().Set(FormatWideString(name, i), EFI_GLOBAL_VARIABLE, damaged[i]);
    }
  }
  machine.AddOption(9, "os", TakeOver);
  for (const CHAR16* name : {u"BootOrder", u"BootNext"}) machine.Variables().Set(name, EFI_GLOBAL_VARIABLE, damaged[0]);
  for (const CHAR16* name : {u"Setup", u"Timeout"}) machine.Variables().Set(name, kBoardSetupGuid, damaged[0]);
  machine.PowerOn();
  EXPECT_TRUE(machine.Boots("os"));
}

TEST(BootFlow, WithoutSetupItSaysThatNothingBootsAndWaitsForAKey) {
  BootMachine machine;
  machine.SetFlow(BootFlowCode::NoSetup);
  machine.PowerOn();
  EXPECT_TRUE(machine.Shows(u"No option to boot to."));
  machine.Press(u'x');
  EXPECT_FALSE(machine.OpensSetup(1s));
  machine.Press(Key::Delete);
  EXPECT_TRUE(machine.OpensSetup(1s));
}

// The board hands its picture over without a size, and a size field that claims more than it holds is no reason to
// read further than the rows.
TEST(BootFlow, ShowsTheBoardsPictureWhereTheBoardSays) {
  static std::vector<UINT8> picture;
  BMP_FILE_HEADER header = BMP_FILE_HEADER::For(2, 1, 24);
  header.FileSize = ~UINT32{0};
  ByteWriter file;
  file.Write(header).Append(BytesOf(std::array<UINT8, 6>{0x10, 0x80, 0xF0, 0x10, 0x80, 0xF0}));
  picture.assign(file.View().begin(), file.View().end());
  BootMachine machine;
  machine.SetTimeout(0xFFFF);
  machine.SetFlow(BootFlowCode::BoardImage);
  Provide(BOARD_BOOT_IMAGE_PROTOCOL{[](BOARD_BOOT_IMAGE_PROTOCOL*) EFIAPI { return EFI_SUCCESS; },
                                    [](BOARD_BOOT_IMAGE_PROTOCOL*, UINTN* x, UINTN* y, const UINT8** bmp) EFIAPI {
                                      *x = 30, *y = 40, *bmp = picture.data();
                                      return EFI_SUCCESS;
                                    }});
  machine.PowerOn();
  EXPECT_TRUE(machine.WaitUntil([&] { return machine.Screenshot().At(31, 40) == 0xF08010; }, 2s));
  EXPECT_NE(machine.Screenshot().At(32, 40), 0xF08010u);
}

TEST(BootFlow, KeepWaitingGoesOnToBootWhenSetupMayNotOpen) {
  BootMachine machine;
  machine.AddOption(0, "os", TakeOver);
  machine.SetFlow(BootFlowCode::ErrorPage);
  machine.PowerOn();
  EXPECT_FALSE(machine.Boots("os"));
  gAccessLevel = AccessLevel::User;
  machine.Press(Key::Delete);
  EXPECT_TRUE(machine.Boots("os", 1s));
  EXPECT_FALSE(machine.OpensSetup(0s));
}

TEST(FastBoot, GetsOneAttemptAndGivesWayToAKey) {
  for (const bool keyPressed : {false, true}) {
    BootMachine machine;
    machine.AddOption(1, "other");
    machine.AddOption(2, "first");
    machine.SetWords(u"BootOrder", {2, 5, 1});
    machine.SetFlow(BootFlowCode::FastBoot);
    Provide(FAST_BOOT_LAUNCH_PROTOCOL{[]() EFIAPI { return EFI_DEVICE_ERROR; }});
    ASSERT_EQ(machine.LoadDriver(), EFI_SUCCESS);
    if (keyPressed) machine.Queue(Key::Delete);
    EFI_STATUS status = EFI_SUCCESS;
    machine.Start([&] { status = gPostUi.RunBootFlow(); });
    ASSERT_TRUE(machine.WaitUntil([&] { return machine.Finished(); }, 2s));
    EXPECT_EQ(status, keyPressed ? EFI_UNSUPPORTED : EFI_DEVICE_ERROR);
    EXPECT_EQ(BootFlowReadCode(), BootFlowCode::Normal);
    EXPECT_EQ(gBootOptions.size(), 1U);
    EXPECT_THAT(machine.StoredWords(u"BootOrder"), ElementsAre(2, 5, 1));
  }
}

TEST(FastBoot, WaitsASecondForAKeyThatIsHeldDown) {
  for (const bool held : {false, true}) {
    BootMachine machine;
    machine.AddOption(1, "os");
    machine.SetWords(u"BootOrder", {1});
    machine.SetFlow(BootFlowCode::FastBoot);
    Provide(FAST_BOOT_LAUNCH_PROTOCOL{[]() EFIAPI { return EFI_DEVICE_ERROR; }});
    ASSERT_EQ(machine.LoadDriver(), EFI_SUCCESS);
    PortWrite8(0x64, held ? 0x1D : 0x1C);
    EFI_STATUS status = EFI_SUCCESS;
    machine.Start([&] { status = gPostUi.RunBootFlow(); });
    machine.Wait(500ms);
    machine.Queue(Key::Delete);
    ASSERT_TRUE(machine.WaitUntil([&] { return machine.Finished(); }, 2s));
    EXPECT_EQ(status, held ? EFI_UNSUPPORTED : EFI_DEVICE_ERROR);
    EXPECT_EQ(PortRead8(0x80), held ? 0x1D : 0);
  }
}

TEST(FastBoot, WithoutOptionsTriesEveryFileSystemAndThenTheShell) {
  BootMachine machine;
  machine.AttachUsbStick();
  machine.Variables().Set(u"TPMBootFlow", Guid("B6460A49-0AC1-484F-AE58-F16EB239DB3D"),
                          BytesOf(BootFlowCode::FastBoot));
  static int launches;
  launches = 0;
  Provide(FAST_BOOT_LAUNCH_PROTOCOL{[]() EFIAPI { return ++launches, EFI_NOT_FOUND; }});
  machine.PowerOn();
  EXPECT_TRUE(machine.WaitUntil([&] { return machine.Announced(gBootFallbackSignalGuid) != 0; }));
  EXPECT_GE(launches, 3);
}

TEST(BootFlow, TheBoardsErrorReportCanLeadIntoSetup) {
  BootMachine machine;
  machine.AddOption(0, "os", TakeOver);
  machine.SetWords(u"CMOSfailflag", {0x0107}, Guid("C89DC9C7-5105-472C-A743-B1621E142B41"));
  Provide(BOARD_POST_STATUS_PROTOCOL{.Query = [](UINT8*) EFIAPI { return BOARD_POST_STATUS_PROTOCOL::kEnterSetup; },
                                     .Run = []() EFIAPI { LocateProtocol<BOARD_POST_STATUS_PROTOCOL>()->Error = 1; }});
  Provide(BOARD_POST_STATUS_CHECK_PROTOCOL{[](BOARD_POST_STATUS_PROTOCOL*) EFIAPI { return EFI_SUCCESS; }});
  machine.PowerOn();
  EXPECT_TRUE(machine.OpensSetup(1s));
  EXPECT_THAT(machine.StoredWords(u"CMOSfailflag"), ElementsAre(0x0007));
}

}  // namespace
