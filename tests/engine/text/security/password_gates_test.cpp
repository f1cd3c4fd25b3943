#include "engine/text/security/password_gates.h"

#include <gmock/gmock.h>

#include "base/protocols.h"
#include "engine/boot/boot_flow.h"
#include "engine/text/security/password_store.h"
#include "platform/uefi/post_hot_key.h"
#include "platform/uefi/post_ui.h"
#include "tests/support/text_machine.h"

namespace {

using testing::ElementsAre;

constexpr UINT32 kPromptCode = 0x03051006;
constexpr UINT32 kInvalidPasswordCode = 0x03051001;

class PasswordGate : public testing::Test, public TextMachine {
 protected:
  void LoadWith(const SETUP_PASSWORD_DATA& passwords) {
    StorePasswords(passwords);
    Watch(PasswordPromptEnterEvent, "enter");
    Watch(PasswordUserValidEvent, "user");
    Watch(PasswordAdminValidEvent, "administrator");
    Watch(PasswordInvalidEvent, "invalid");
    Watch(PasswordPromptExitEvent, "exit");
    Ignore(LoadDriver());
  }
};

TEST(BootPassword, TheTypedPasswordDecidesTheLevel) {
  SETUP_PASSWORD_DATA unencoded{};
  unencoded.UserPassword[0] = u'U';
  const struct {
    SETUP_PASSWORD_DATA Stored;
    std::u16string_view Typed;
    AccessLevel Level;
  } cases[] = {
      {PasswordData(u"USER", u"ADMIN"), u"user", AccessLevel::User},
      {PasswordData(u"USER", u"ADMIN"), u"Admin", AccessLevel::Administrator},
      {PasswordData(u"USER", u""), u"user", AccessLevel::Administrator},
      {PasswordData(u"SAME", u"SAME"), u"same", AccessLevel::Administrator},
      {PasswordData(u"USER", u""), u"", AccessLevel::Undecided},
      {PasswordData(u"USER", u"ADMIN"), u"use", AccessLevel::Undecided},
      {PasswordData(u"12345678901234567890", u"ADMIN"), u"123456789012345678901", AccessLevel::User},
      {PasswordData(u"USER", u"ADMIN"), u"usxé\ber", AccessLevel::User},
      {unencoded, u"u", AccessLevel::Administrator},
  };
  for (const auto& [stored, typed, level] : cases) {
    TextMachine machine;
    machine.StorePasswords(stored);
    ASSERT_EQ(machine.LoadDriver(), EFI_NOT_READY);
    machine.Answer(typed);
    EXPECT_EQ(gAccessLevel, level) << testing::PrintToString(typed);
    EXPECT_EQ(machine.Finished(), level != AccessLevel::Undecided);
    if (machine.Finished()) {
      EXPECT_THAT(machine.Variables().Data(u"SystemAccess"), ElementsAre(level == AccessLevel::User));
    }
  }
}

TEST_F(PasswordGate, MasksTheEntryThenBringsTheLogoBackAndKeepsNoTrace) {
  Pool().WatchFor(ElementBytes(std::u16string_view(u"quartz")));
  LoadWith(PasswordData(u"QUARTZ", u"ADMIN", LogoMode::Automatic));
  Type(u"quartz");
  EXPECT_EQ(TextAt(37, 13, 24), u"┌─Enter Password───────┐");
  EXPECT_EQ(TextAt(37, 15, 24), u"│ ******               │");
  EXPECT_EQ(AttributeAt(58, 15), 0x71);
  const host::Picture behindPrompt = Screenshot();
  Press(Key::Enter);
  EXPECT_THAT(Announced, ElementsAre("enter", "user", "exit"));
  EXPECT_TRUE(Reported(kPromptCode));
  EXPECT_FALSE(Shows(u"Enter Password"));
  EXPECT_FALSE(Screenshot() == behindPrompt);
  EXPECT_FALSE(Pool().HoldsSecret());
}

TEST_F(PasswordGate, ThreeMissesHaltForGoodAndEscCostsNone) {
  LoadWith(PasswordData(u"USER", u""));
  Press(u'x', Key::Esc, Key::Esc, Key::Esc);
  for (int miss = 1; miss <= 3; ++miss) {
    EXPECT_FALSE(Reported(kInvalidPasswordCode));
    Answer(u"wrong");
    EXPECT_TRUE(Shows(u"Invalid Password"));
    Press(Key::Enter);
  }
  EXPECT_TRUE(Reported(kInvalidPasswordCode));
  EXPECT_THAT(Announced, ElementsAre("enter", "invalid", "exit"));
  Answer(u"user");
  Wait(20s);
  EXPECT_FALSE(Finished());
}

TEST_F(PasswordGate, AnAdministratorPasswordAloneGuardsOnlySetup) {
  LoadWith(PasswordData(u"", u"ADMIN"));
  ASSERT_TRUE(Finished());
  Start(SetupCheckPassword);
  Answer(u"");
  EXPECT_TRUE(Shows(u"Invalid Password"));
  Press(Key::Enter);
  Answer(u"admin");
  EXPECT_EQ(gAccessLevel, AccessLevel::Administrator);
}

TEST(SetupPassword, NoRoadLeadsRoundTheGate) {
  constexpr UINT32 kSetupEnteredCode = 0x03050007;
  const std::pair<const char*, std::function<void(Machine&)>> roads[] = {
      {"the setup key", [](Machine& machine) { machine.Queue(Key::Delete); }},
      {"the boot menu key", [](Machine& machine) { machine.Queue(Key::F8); }},
      {"the operating system's request",
       [](Machine& machine) { machine.Variables().Set(u"OsIndications", EFI_GLOBAL_VARIABLE, BytesOf(UINT64{1})); }},
      {"an update request",
       [](Machine& machine) {
         machine.Variables().Set(u"EnterSyUpdate", Guid("96569704-FCF8-4D11-9972-95C0E1FF65B7"), BytesOf(UINT8{1}));
       }},
      {"nothing to boot", [](Machine&) {}},
  };
  for (const auto& [name, take] : roads) {
    TextMachine machine;
    machine.StorePasswords(PasswordData(u"", u"ADMIN"));
    take(machine);
    machine.PowerOn();
    EXPECT_TRUE(machine.WaitUntil([&] { return machine.Shows(u"Enter Password"); })) << name;
    EXPECT_FALSE(machine.Reported(kSetupEnteredCode)) << name;
  }
}

TEST_F(PasswordGate, AMissingKeyboardDoesNotOpenIt) {
  PrepareBoard();
  gSystemTable->ConIn = nullptr;
  LoadWith(PasswordData(u"USER", u""));
  PowerOn();
  EXPECT_TRUE(Shows(u"Enter Password"));
}

TEST_F(PasswordGate, SetupBeforeTheLogoStepStillAsksForTheBootPassword) {
  PrepareBoard();
  gSystemTable->ConIn = nullptr;
  LoadWith(PasswordData(u"USER", u""));
  Start(SetupCheckPassword);
  EXPECT_TRUE(Shows(u"Enter Password"));
}

TEST(SetupPassword, AWaivedBootPasswordDoesNotLetTheUserIntoSetupOrTheBootMenu) {
  for (const Key key : {Key::Delete, Key::F8}) {
    TextMachine machine;
    BOOT_PASSWORD_POLICY_PROTOCOL policy{.MayWaivePassword = 1, .Other = {}, .AlwaysAsk = 0};
    ASSERT_EQ(InstallProtocol(policy), EFI_SUCCESS);
    machine.Variables().Set(u"CheckUserPSW", Guid("EF08280A-BC68-491B-AB3B-592562DAE583"), BytesOf(UINT8{0}));
    machine.StorePasswords(PasswordData(u"USER", u"ADMIN"));
    machine.Queue(key);
    machine.PowerOn();
    ASSERT_TRUE(machine.WaitUntil([&] { return machine.Shows(u"Enter Password"); }));
    machine.Answer(u"user");
    EXPECT_TRUE(machine.WaitUntil([] { return gBootPhase == BootPhase::Booting; }, 2s));
  }
}

TEST_F(PasswordGate, ALackOfMemoryDoesNotOpenIt) {
  LoadWith(PasswordData(u"", u"ADMIN"));
  Pool().Allocations().Arm(EFI_OUT_OF_RESOURCES);
  Start(SetupCheckPassword);
  EXPECT_FALSE(Finished());
}

TEST(BootPassword, ThePolicyWaivesItOnlyOnAReadableZero) {
  const struct {
    std::vector<UINT8> Variable;
    UINT8 AlwaysAsk;
    bool Asks;
  } cases[] = {{{0}, 0, false}, {{0}, 1, true}, {{1}, 0, true}, {{}, 0, true}, {{0, 0}, 0, true}};
  for (const auto& [variable, alwaysAsk, asks] : cases) {
    TextMachine machine;
    BOOT_PASSWORD_POLICY_PROTOCOL policy{.MayWaivePassword = 1, .Other = {}, .AlwaysAsk = alwaysAsk};
    ASSERT_EQ(InstallProtocol(policy), EFI_SUCCESS);
    machine.Variables().Set(u"CheckUserPSW", Guid("EF08280A-BC68-491B-AB3B-592562DAE583"), variable);
    machine.StorePasswords(PasswordData(u"USER", u""));
    Ignore(machine.LoadDriver());
    EXPECT_EQ(machine.Shows(u"Enter Password"), asks) << testing::PrintToString(variable);
  }
}

EFI_STATUS EFIAPI TakeData(POST_UI_OVERRIDE_DATA_ID, BOOLEAN, void*, void*) { return EFI_SUCCESS; }
EFI_STATUS EFIAPI Initialize(EFI_HANDLE, EFI_SYSTEM_TABLE*) { return EFI_SUCCESS; }
UINT32 EFIAPI GrantUserAtBoot(UINT32 mode, UINTN* attempts, UINTN) { return mode == 0 && *attempts == 3 ? 1 : 0; }

TEST_F(PasswordGate, AnotherDriverMayDoTheAsking) {
  POST_UI_OVERRIDE_PROTOCOL other{.Initialize = Initialize, .SetData = TakeData, .PromptPassword = GrantUserAtBoot};
  ASSERT_EQ(InstallProtocol(other), EFI_SUCCESS);
  LoadWith(PasswordData(u"USER", u"ADMIN"));
  EXPECT_TRUE(Finished());
  EXPECT_EQ(gAccessLevel, AccessLevel::User);
}

TEST_F(PasswordGate, OtherDriversCanPollTheHotKeys) {
  LoadWith({});
  auto* service = LocateProtocol<POST_HOT_KEY_PROTOCOL>();
  service->StopHotKeyTimer();
  BOOLEAN setup = false;
  UINT32 flow = 0;
  EXPECT_EQ(service->PollHotKeys(&setup, &flow), EFI_NOT_READY);
  Queue(Key::Delete);
  Wait(1s);
  EXPECT_FALSE(Firmware().Keys.Idle());
  EXPECT_EQ(service->PollHotKeys(&setup, &flow), EFI_SUCCESS);
  EXPECT_TRUE(setup);
}

}  // namespace
