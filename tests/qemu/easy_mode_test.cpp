/*
 * Works the Easy page of a QEMU board by keys, clicks and drags, and compares the stored variables
 * with what was done there. Enter powers the board on, so variables that a test prepares must be
 * set ahead of it. Changes are stored once F10 is confirmed, and the tests wait for the next "post
 * wait" before they read them back.
 */
#include <gmock/gmock.h>

#include "board/boot_options.h"
#include "board/setup/stored_settings.h"
#include "tests/support/load_option.h"
#include "tests/support/qemu.h"

namespace {

using testing::ElementsAre;

// The UEFI attribute bits for active, 1, and hidden, 8, together.
constexpr UINT32 kActiveButHidden = 9;

class EasyMode : public testing::Test {
 protected:
  void Enter() {
    board.SetTimeout(Qemu::kWaitForKey);
    board.PowerOn();
    ASSERT_TRUE(board.OpenAtPost(Key::Delete));
    board.Press(Key::F7);
  }

  bool Changes(UINTN left, UINTN top, UINTN width, UINTN height) {
    const auto area = [&] {
      const host::Picture screen = board.Screenshot();
      std::vector<UINT32> pixels;
      for (UINTN i = 0; i < width * height; ++i) pixels.push_back(screen.At(left + i % width, top + i / width));
      return pixels;
    };
    // The first picture is captured once, when the lambda is made, and each poll compares a new
    // one with it.
    return board.Await([&, before = area()] { return area() != before; });
  }

  TWindFanBlock StoredCpuFan() { return board.Variables().Read<FAN_SETTINGS_DATA>(kFanSettingsName).Fans[0]; }

  Qemu board;
};

TEST_F(EasyMode, IsAliveAndSavesADraggedFanCurve) {
  ASSERT_NO_FATAL_FAILURE(Enter());
  EXPECT_TRUE(Changes(29, 490, 40, 40)) << "the fan turns";
  EXPECT_TRUE(Changes(286, 122, 100, 30)) << "the temperature is read again";

  board.Press(Key::F6, Key::Right, Key::Right, Key::Enter);
  EXPECT_TRUE(board.AwaitTrace("monitor 0:62 = 3C")) << "Turbo is at full speed from 60 degrees";
  board.Press(Key::Right, Key::Right, Key::Enter);
  board.Drag(552, 422, 502, 398);  // from 30 degrees and 30 % to 20 and 40
  board.Click(700, 638);           // Apply
  // The trace is in hexadecimal: 14 is 20 degrees, and 66 is 102, which is 40 % of 255.
  EXPECT_TRUE(board.AwaitTrace("monitor 0:61 = 14"));
  EXPECT_TRUE(board.AwaitTrace("monitor 0:63 = 66"));
  // Apply has reached the monitor, but the variable keeps the old profile until F10.
  EXPECT_EQ(StoredCpuFan().Profile, FanPreset::Standard);

  board.Press(Key::Esc, Key::F10);
  board.Send(Key::Enter);
  ASSERT_TRUE(board.AwaitTrace("post wait"));
  EXPECT_EQ(StoredCpuFan().Profile, FanPreset::Manual);
  EXPECT_EQ(StoredCpuFan().LowerTemperature.Dc, 20);
}

TEST_F(EasyMode, ADraggedBootPriorityDecidesTheNextBoot) {
  for (const CHAR16 digit : std::u16string(u"234")) {
    const DevicePath loader = Partition(board::kDiskSignature).AppendFile(board::kLoaderPath);
    board.Variables().Set(
        std::u16string(u"Boot000") + digit, EFI_GLOBAL_VARIABLE,
        LoadOption(std::u16string(u"System ") + digit, loader, digit == u'3' ? kActiveButHidden : 1, {}));
  }
  // The drag lifts 4 above 2; the others, with the hidden 3 at the end, must keep their places.
  board.Variables().Set(u"BootOrder", EFI_GLOBAL_VARIABLE, BytesOf(std::array<UINT16, 5>{2, 4, 0, 1, 3}));
  ASSERT_NO_FATAL_FAILURE(Enter());
  board.Drag(900, 464, 900, 404);
  board.Press(Key::F10);
  board.Send(Key::Enter);

  ASSERT_TRUE(board.AwaitTrace("post wait"));
  board.PowerOff();
  board.SetTimeout(0);
  board.PowerOn();
  EXPECT_TRUE(board.AwaitConsole("BootCurrent: 0004"));
  EXPECT_THAT((board.Variables().Read<std::array<UINT16, 5>>(u"BootOrder")), ElementsAre(4, 2, 0, 1, 3));
}

}  // namespace
