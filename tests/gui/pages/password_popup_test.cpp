#include <gtest/gtest.h>

#include "board/lockable_drives.h"
#include "gui/pages/model/main_pages.h"
#include "resources/strings.h"
#include "tests/support/machine.h"

namespace {

class PasswordPopup : public testing::Test {
 protected:
  PasswordPopup() { machine.EnterSetup(); }

  void Answer(std::initializer_list<std::u16string_view> fields) {
    for (const std::u16string_view text : fields) {
      machine.Type(text);
      machine.Press(Key::Enter);
    }
    machine.Press(Key::Enter);
  }

  void SetPassword(std::u16string_view question) {
    machine.Activate(question);
    EXPECT_FALSE(machine.Shows(kStrEnterCurrentPassword));
    Answer({u"Secret+1", u"sECRET+1"});
    EXPECT_TRUE(SetupPageIsShown());
  }

  Machine machine;
};

TEST_F(PasswordPopup, APasswordSetHereGuardsTheNextEntry) {
  machine.Pool().WatchFor(ElementBytes(std::u16string_view(u"ecret+1")));
  SetPassword(u"Administrator Password");
  EXPECT_EQ(machine.ValueOf(u"Administrator Password Status"), u"Installed");
  EXPECT_FALSE(machine.Pool().HoldsSecret());
  machine.Press(Key::F10, Key::Enter);

  machine.Restart();
  machine.Press(Key::Delete);
  ASSERT_TRUE(machine.WaitUntil([&] { return machine.Shows(kStrEnterPassword); }));
  EXPECT_FALSE(SetupPageIsShown());
  machine.Type(u"secret+1\r");
  EXPECT_TRUE(machine.WaitUntil(SetupPageIsShown));
}

TEST_F(PasswordPopup, EachMistakeIsNamedAndLeadsBackToEmptyFields) {
  SetPassword(u"User Password");
  machine.Activate(u"User Password");
  const struct {
    const CHAR16 *Current, *New, *Confirmation;
    EFI_STRING_ID Message;
  } cases[] = {
      {u"", u"other", u"other", kStrInvalidPassword},
      {u"secret+", u"other", u"other", kStrInvalidCurrentPassword},
      {u"secret+1", u"other", u"otter", kStrInvalidPassword},
      {u"secret+1", u"ab", u"ab", kStrInvalidPassword},
  };
  for (const auto& [current, fresh, confirmation, message] : cases) {
    Answer({current, fresh, confirmation});
    EXPECT_TRUE(machine.Shows(message));
    machine.Press(Key::Enter);
    EXPECT_TRUE(machine.Shows(kStrEnterCurrentPassword));
    EXPECT_FALSE(machine.Shows(u"*"));
  }

  Answer({u"secret+1", u"", u""});
  EXPECT_TRUE(machine.Shows(kStrAskClearOldPassword));
  machine.Press(Key::Enter);
  EXPECT_EQ(machine.ValueOf(u"User Password Status"), u"Not Installed");
}

class DrivePasswordPopup : public PasswordPopup {
 protected:
  DrivePasswordPopup() {
    machine.GoTo(u"User Password");
    machine.Press(Key::Down, Key::Enter);
  }
};

TEST_F(DrivePasswordPopup, GoesStraightToTheDrive) {
  SetPassword(u"Set User Password");
  EXPECT_EQ(machine.ValueOf(u"Drive User Password"), u"Installed");
  EXPECT_EQ(machine.Variables().Read<board::DrivePasswords>(board::kSataDrivePasswords).User,
            board::DrivePasswordDigest("SECRET+1"));
}

TEST_F(DrivePasswordPopup, ARefusalIsNotPassedOffAsSuccess) {
  machine.Variables().FailWrites(EFI_DEVICE_ERROR, board::kSataDrivePasswords);
  machine.Activate(u"Set User Password");
  Answer({u"secret", u"secret"});
  EXPECT_TRUE(machine.Shows(kStrHddPasswordRefused));
  machine.Press(Key::Enter);
  EXPECT_EQ(machine.ValueOf(u"Drive User Password"), u"Not Installed");
}

}  // namespace
