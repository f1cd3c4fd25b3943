// The look of the screens that a person meets most, held by pictures; see tests/support/reference_pictures.h.
#include <gtest/gtest.h>

#include "engine/core/upper_layers.h"
#include "resources/strings.h"
#include "tests/support/reference_pictures.h"
#include "tests/support/text_machine.h"

namespace {

// Long enough for every animation to end; the clock shows the same second each time.
constexpr auto kSettled = 3s;

class Looks : public testing::Test {
 protected:
  Looks() { machine.EnterSetup(); }

  // Waits until the screen is still and then compares it with the picture of that name.
  testing::AssertionResult LooksAsBefore(const std::string& name) {
    machine.Wait(kSettled);
    // The :: is needed because this method hides the free function of the same name.
    return ::LooksAsBefore(machine.Screenshot(), name);
  }

  Machine machine;
};

TEST_F(Looks, AdvancedPage) { EXPECT_TRUE(LooksAsBefore("advanced_page")); }

TEST_F(Looks, EasyMode) {
  machine.Press(Key::F7);
  EXPECT_TRUE(LooksAsBefore("easy_mode"));
}

TEST_F(Looks, ChangeReviewAndSaveFailure) {
  machine.Choose(u"Fast Boot", u"Disabled");
  machine.Press(Key::F10);
  EXPECT_TRUE(LooksAsBefore("change_review"));
  // Writes fail only from here on, after the review has been compared, so that Enter leads to the
  // failure message.
  machine.Variables().FailWrites(EFI_WRITE_PROTECTED);
  machine.Press(Key::Enter);
  // Stops the test if the message is missing, so that no other screen is compared with its
  // picture.
  ASSERT_TRUE(machine.Shows(kStrSaveFailed));
  EXPECT_TRUE(LooksAsBefore("save_failed"));
}

TEST(TextLooks, MessageBoxOverThePostScreen) {
  TextMachine machine;
  ASSERT_EQ(machine.LoadDriver(), EFI_SUCCESS);
  for (const CHAR16* line : {u"Memory: 16384 MB DDR4 at 2400 MHz", u"USB devices: 2 drives, 1 keyboard, 1 mouse"}) {
    ASSERT_EQ(gPostUi.PrintMessage(line), EFI_SUCCESS);
  }
  // The box is still open when Start returns and it writes its answer here, so the variable has to
  // live outside the lambda.
  UINT8 button = 0;
  machine.Start([&] {
    Ignore(gPostUi.ShowMessageBox(u"WARNING", u"The fan of the processor does not turn.", MessageBoxType::Ok, &button));
  });
  machine.Wait(kSettled);
  EXPECT_TRUE(LooksAsBefore(machine.Console(), "post_message_box"));
}

}  // namespace
