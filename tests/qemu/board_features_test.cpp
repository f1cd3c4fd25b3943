/*
 * Drives a QEMU board through its setup screens with keys and clicks, then checks what that left
 * in the firmware variables, on the console, in the trace and on a USB stick image. The fixture
 * sets only the timeout, so a test can prepare variables or the stick before it calls PowerOn.
 * Changes are stored through SaveAndReset, and the next EnterSetup or trace wait picks the board
 * up as it restarts.
 */
#include <gmock/gmock.h>

#include "base/format.h"
#include "base/text.h"
#include "board/boot_options.h"
#include "board/setup/stored_settings.h"
#include "gui/pages/board/board_variables.h"
#include "gui/pages/model/theme.h"
#include "tests/support/load_option.h"
#include "tests/support/qemu.h"

namespace {

using testing::HasSubstr;

class BoardFeatures : public testing::Test {
 protected:
  BoardFeatures() { board.SetTimeout(Qemu::kWaitForKey); }

  // A failed assertion leaves only this helper, so later calls wrap it in ASSERT_NO_FATAL_FAILURE
  // to end the test as well.
  void EnterSetup() { ASSERT_TRUE(board.OpenAtPost(Key::Delete)); }
  void SaveAndReset() { board.Press(Key::F10), board.Send(Key::Enter); }

  // The arguments reach the shell as they are, so a caller can add pipes but must quote wildcards
  // itself.
  std::string OnStick(const std::string& tool, const std::string& arguments) {
    return RunShell(tool + " -i " + board.State() / "usb.img" + " " + arguments);
  }

  // The title and the text of the message box, which is then dismissed.
  std::vector<UINT32> TakeMessage() {
    // The picture is taken before Enter closes the box. Rows 235 to 329 are returned at full
    // width, so messages can be compared without reading their text.
    const host::Picture screen = board.Screenshot();
    EXPECT_EQ(screen.At(5, 570), theme::kBand & 0xFFFFFF) << "no message is shown";
    board.Press(Key::Enter);
    return {screen.Pixels.begin() + 235 * screen.Width, screen.Pixels.begin() + 330 * screen.Width};
  }

  Qemu board;
};

TEST_F(BoardFeatures, AFavouriteIsEditedAndKeptAndTheClockIsSet) {
  board.PowerOn();
  EnterSetup();
  board.Press(Key::F3);
  board.Click(830, 660);  // Delete All
  board.Click(300, 166);  // Asset Tag
  board.Press(Key::Enter, Key::Esc, Key::Left);
  board.Type(u"One\r");
  SaveAndReset();

  ASSERT_NO_FATAL_FAILURE(EnterSetup());
  EXPECT_EQ(board.Variables().Data(u"MyFav").size(), 6U);
  board.Click(100, 56);
  board.Type(u"2\t28\t2031");
  board.Click(627, 460);  // Save
  board.Click(75, 96);    // the favourites' tab
  board.Type(u"Two\r");
  SaveAndReset();

  ASSERT_TRUE(board.AwaitTrace("post wait"));
  const std::vector<UINT8> log = board.Variables().Data(u"BiosEventLog");
  // The date was typed as month, day and year; the log puts the year first.
  EXPECT_THAT(Narrow(WideTextIn(log)), testing::StartsWith("[2031/02/28 "));
  EXPECT_EQ(std::u16string(board.Variables().Read<board::DeviceSettings>(board::kDeviceSettingsName).AssetTag), u"Two");
}

TEST_F(BoardFeatures, F8BootsTheChosenRowAtPostAndOnTheEasyPage) {
  UINT16 number = 0x10;
  for (const UINT32 attributes : {0, 1, 9, 1, 1}) {  // inactive, active, hidden
    const DevicePath loader = Partition(board::kDiskSignature).AppendFile(board::kLoaderPath);
    const std::u16string name = FormatWideString(u"Boot%04X", number++);
    board.Variables().Set(name, EFI_GLOBAL_VARIABLE, LoadOption(name, loader, attributes, {}));
  }
  // The numbers run from 0x10 to 0x14, so this leaves out the inactive 0x10 and the hidden 0x12.
  // The boots expected below, 0013 after one Down and 0011 after none, fit rows sorted by number;
  // in the sequence of BootOrder, one Down from the top would reach 0011.
  board.Variables().Set(u"BootOrder", EFI_GLOBAL_VARIABLE, BytesOf(std::array<UINT16, 3>{0x14, 0x11, 0x13}));
  board.PowerOn();

  ASSERT_TRUE(board.OpenAtPost(Key::F8));
  board.Press(Key::Down);
  board.Send(Key::Enter);
  ASSERT_TRUE(board.AwaitConsole("BootCurrent: 0013"));

  board.Send(u'r');
  ASSERT_NO_FATAL_FAILURE(EnterSetup());
  board.Press(Key::F7, Key::F8);
  board.Send(Key::Enter);
  EXPECT_TRUE(board.AwaitConsole("BootCurrent: 0011"));
}

TEST_F(BoardFeatures, TheStickTakesACaptureAProfileAndAListingUntilItIsFullOrGone) {
  constexpr int kKilobytesForOneCapture = 5000;
  RunShell("PATH=$PATH:/usr/sbin:/sbin mkfs.vfat -C " + board.State() / "usb.img " +
           std::to_string(kKilobytesForOneCapture));
  board.PowerOn();
  EnterSetup();

  const host::Picture screen = board.Screenshot();
  board.Press(Key::F12, Key::Enter);
  const auto saved = TakeMessage();
  // The last 2,359,296 bytes are the pixels, three bytes each; tail drops the header that bmptopnm
  // writes in front of them.
  const std::string pixels =
      OnStick("mtype", "'::*.BMP' | bmptopnm -quiet | tail -c " + std::to_string(1024 * 768 * 3));
  for (UINTN y = 80; y < 768; ++y) {
    for (UINTN x = 0; x < 500; ++x) {  // where no clock ticks
      const Bytes rgb = ElementBytes(pixels).subspan(3 * (y * 1024 + x));
      ASSERT_EQ(UINT32(rgb[0] << 16 | rgb[1] << 8 | rgb[2]), screen.At(x, y)) << x << ", " << y;
    }
  }
  board.Press(Key::F12, Key::Enter);
  const auto full = TakeMessage();

  // Counts its tabs from the one to the right of where setup opens, so a Right comes before both
  // uses.
  const auto openProfiles = [this] {
    board.Press(Key::Right, Key::Right, Key::Right, Key::Right, Key::Home, Key::Down, Key::Enter);
  };
  board.Press(Key::Right, Key::Down, Key::Down, Key::Down, Key::Down, Key::Down);  // Tuning, Power Saving Mode
  board.Press(Key::Enter, Key::End, Key::Enter);
  openProfiles();
  board.Press(Key::F2);
  board.Type(u"cool\r\r");
  board.Press(Key::F2.With(EFI_LEFT_CONTROL_PRESSED));
  board.Type(u"cool\r\r");
  EXPECT_THAT(OnStick("mtype", "::cool_setting.txt | iconv -f UTF-16 -t UTF-8"),
              HasSubstr("Power Saving Mode [Enabled]\r\n"));
  EXPECT_THAT(OnStick("mdir", "-b"), testing::MatchesRegex("::/[0-9]{12}.BMP\n::/cool.CMO\n::/cool_setting.txt\n"));

  // This reset saves nothing, so the Power Saving Mode checked at the end has to come from the
  // profile on the stick.
  board.Reset();
  ASSERT_NO_FATAL_FAILURE(EnterSetup());
  board.Press(Key::Right);
  openProfiles();
  board.Press(Key::Enter, Key::Enter, Key::Enter, Key::Enter, Key::Esc, Key::Enter);

  board.Command("device_del", R"({"id":"usb-stick"})");
  // Until the firmware has noticed, the stick is still offered.
  ASSERT_TRUE(board.Await([this] {
    board.Press(Key::F12);
    if (board.Screenshot().At(5, 570) == (theme::kBand & 0xFFFFFF)) return true;
    // Esc closes what F12 opened, so the next try starts from the same page.
    return board.Press(Key::Esc), false;
  }));
  const auto gone = TakeMessage();
  EXPECT_TRUE(saved != full && full != gone && gone != saved);

  SaveAndReset();
  ASSERT_TRUE(board.AwaitTrace("post wait"));
  EXPECT_EQ(board.Variables().Read<TUNING_SWITCHES>(kTuningName).PowerSaving, 1);
}

}  // namespace
