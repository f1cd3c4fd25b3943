#include <gmock/gmock.h>

#include "board/lockable_drives.h"
#include "board/platform_variables.h"
#include "board/setup/stored_settings.h"
#include "tests/support/qemu.h"
#include "tests/support/text_machine.h"

namespace {

using testing::HasSubstr;
using testing::Not;

constexpr char kInvalidPassword[] = "status 03051001";
constexpr char kDriveStaysLocked[] = "status 03051004";
constexpr char kBooted[] = "VELK Demo OS has booted";

class Passwords : public testing::Test {
 protected:
  // POST then waits for a hot key, however slow the machine is.
  void PowerOnWith(std::u16string_view user, std::u16string_view administrator) {
    board.Variables().Set(kPasswordDataName, kPasswordDataGuid,
                          BytesOf(PasswordData(user, administrator, LogoMode::Automatic)), kStoredBoot);
    board.SetTimeout(Qemu::kWaitForKey);
    board.PowerOn();
  }

  void Answer(std::string_view prompt, std::u16string_view text) {
    ASSERT_TRUE(board.AwaitConsole(prompt));
    board.Type(text);
    board.Send(Key::Enter);
  }

  // The first two misses are dismissed with Enter.
  void MissThreeTimes(std::initializer_list<std::u16string_view> texts) {
    for (const auto& text : texts) {
      board.Type(text);
      board.Press(Key::Enter);
      ASSERT_TRUE(board.AwaitConsole("Invalid Password"));
      if (&text != texts.end() - 1) board.Press(Key::Enter);
    }
  }

  Qemu board;
};

TEST_F(Passwords, TheUsersBootsAndOnlyTheAdministratorsOpensSetup) {
  PowerOnWith(u"USER", u"ADMIN");
  Answer("Enter Password", u"user");
  ASSERT_TRUE(board.AwaitTrace("boot flow"));
  board.Send(Key::Delete);
  ASSERT_TRUE(board.AwaitConsole(kBooted));
  EXPECT_THAT(board.Trace(), Not(HasSubstr(Qemu::kSetupShown)));

  board.Reset();
  Answer("Enter Password", u"admin");
  ASSERT_TRUE(board.AwaitTrace("boot flow"));
  board.Send(Key::Delete);
  EXPECT_TRUE(board.AwaitTrace(Qemu::kSetupShown));
}

TEST_F(Passwords, ThreeMissesAreReportedAndHaltTheMachine) {
  // The firmware's font has no Chinese, so the box must speak English.
  board.Variables().Set(u"PlatformLang", board::kSubstituteGuid, BytesOf("chs"));
  PowerOnWith(u"USER", u"");
  ASSERT_TRUE(board.AwaitConsole("Enter Password"));
  MissThreeTimes({u"", u"use", u"x"});
  ASSERT_TRUE(board.AwaitTrace(kInvalidPassword));
  board.Type(u"user");
  board.Press(Key::Enter, Key::Delete);
  EXPECT_THAT(board.Trace(), Not(HasSubstr("boot flow")));
}

TEST_F(Passwords, OneDriveIsUnlockedAnotherStaysLockedAndTheBootMenuAsksForTheAdministrator) {
  const board::DrivePasswords locked{.User = board::DrivePasswordDigest("DISK")};
  board.Variables().Set(board::kSataDrivePasswords, board::kDrivePasswordsGuid, BytesOf(locked), kStoredBoot);
  board.Variables().Set(board::kNvmeDrivePasswords, board::kDrivePasswordsGuid, BytesOf(locked), kStoredBoot);
  PowerOnWith(u"", u"ADMIN");
  Answer("Enter User password:", u"disk");
  ASSERT_TRUE(board.AwaitConsole("VELK Swift 1TB"));
  EXPECT_THAT(board.Trace(), Not(HasSubstr(kDriveStaysLocked)));
  MissThreeTimes({u"a", u"b", u"c"});
  board.Send(Key::Enter);
  ASSERT_TRUE(board.AwaitTrace(kDriveStaysLocked));

  ASSERT_TRUE(board.AwaitTrace("boot flow"));
  board.Send(Key::F8);
  ASSERT_TRUE(board.AwaitConsole("Enter Password"));
  EXPECT_THAT(board.Trace(), Not(HasSubstr(Qemu::kSetupShown)));
  Answer("", u"admin");
  EXPECT_TRUE(board.AwaitTrace(Qemu::kSetupShown));
}

}  // namespace
