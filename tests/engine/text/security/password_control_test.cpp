#include "engine/text/security/password_control.h"

#include <gtest/gtest.h>

#include "engine/core/hii_strings.h"
#include "engine/core/variables/variable_cache.h"
#include "engine/text/security/hdd_security.h"
#include "engine/text/security/password_store.h"
#include "tests/support/text_machine.h"

namespace {

class PasswordControl : public testing::Test, public TextMachine {
 protected:
  PasswordControl() { OpenBlankScreen(); }

  // Presses Enter on a question of 3 to 20 characters.
  void Open(UINT32 variable = SETUP_VAR_PASSWORDS, UINT16 offset = 40) {
    static constexpr UINT8 kOpcode[] = {0x08, 17, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 3, 0, 20, 0};
    Start([=] {
      TUI_PASSWORD_CONTROL control;
      ASSERT_EQ(control.Initialize({.Handle = gSetupHiiHandle,
                                    .Kind = CONTROL_KIND_PASSWORD,
                                    .Flags = kControlValid,
                                    .Variable = variable,
                                    .Offset = offset,
                                    .Width = 40,
                                    .Opcode = IfrOpcode(kOpcode)}),
                EFI_SUCCESS);
      control.SetCallback([&](const auto& request) { ControlRequestStorePassword(control.Record, request); });
      TUI_ACTION enter{.Kind = TUI_KIND_KEY};
      enter.Key.Key.UnicodeChar = CHAR_CARRIAGE_RETURN;
      EXPECT_EQ(control.HandleAction(enter), EFI_SUCCESS);
    });
  }

  void Dismiss(std::u16string_view message) {
    EXPECT_TRUE(Shows(message));
    Press(Key::Enter);
    EXPECT_TRUE(Finished());
  }
};

TEST_F(PasswordControl, CreatesGuardsAndClearsAPassword) {
  Pool().WatchFor(ElementBytes(std::u16string_view(u"FELDSPAR")));
  Open();
  Type(u"feldspar");
  EXPECT_EQ(TextAt(38, 14, 24), u"┌─Create New Password──┐");
  EXPECT_EQ(TextAt(38, 15, 24), u"│********              │");
  Press(Key::Enter);
  Answer(u"FeldSpar");
  EXPECT_TRUE(SameBytes(VarCacheView(SETUP_VAR_PASSWORDS), BytesOf(PasswordData(u"", u"FELDSPAR"))));

  Open();
  Answer(u"guess");
  Dismiss(u"Invalid Password");

  Open();
  Answer(u"feldspar");
  Answer(u"");
  Dismiss(u"Clear Old Password. Continue?");
  EXPECT_EQ(PasswordGetInstalled(), PASSWORD_NONE);
  EXPECT_FALSE(Pool().HoldsSecret());
}

TEST_F(PasswordControl, StoresNothingShortUnconfirmedOrCancelled) {
  Open();
  Answer(u"ab");
  Dismiss(u"Invalid Input Range");
  Open();
  Answer(u"abc");
  Answer(u"abd");
  Dismiss(u"Invalid Password");
  Open();
  Answer(u"abc");
  Press(Key::Esc);
  EXPECT_TRUE(Finished());
  EXPECT_EQ(PasswordGetInstalled(), PASSWORD_NONE);
}

TEST_F(PasswordControl, SaysWhenTheDriveRefuses) {
  HddSecurityFreezeAll();
  Open(SETUP_VAR_HDD_SECURITY, 16);
  Answer(u"abc");
  Answer(u"abc");
  Dismiss(u"The drive refused");
}

}  // namespace
