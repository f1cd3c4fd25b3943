#include <gmock/gmock.h>

#include "base/byte_reader.h"
#include "board/setup/stored_settings.h"
#include "engine/core/variables/board_setup.h"
#include "tests/support/qemu.h"

namespace {

using board::DeviceSettings;
using testing::ElementsAre;

// The middles of the tabs' captions, and of the lines of a form that has no headings.
constexpr int kTabY = 96;
constexpr int kAdvancedTabX = 335;
constexpr int kExitTabX = 655;
constexpr int LineY(int line) { return 133 + 34 * line; }

class GraphicalSetup : public testing::Test {
 protected:
  GraphicalSetup() {
    board.SetTimeout(Qemu::kWaitForKey);
    board.PowerOn();
  }

  void EnterSetup() { ASSERT_TRUE(board.OpenAtPost(Key::Delete)); }

  void Press(Key key, int times) {
    while (times-- > 0) board.Press(key);
  }

  // The forms' part of the screen, without the readings and the clock.
  std::vector<UINT32> Form() {
    const host::Picture screen = board.Screenshot();
    std::vector<UINT32> pixels;
    for (UINTN y = 112; y < 576; ++y) {
      for (UINTN x = 0; x < 500; ++x) pixels.push_back(screen.At(x, y));
    }
    return pixels;
  }

  // Until the form has slid in: then its focused row begins at the screen's edge.
  void ClickTab(int x, int focusedY) {
    board.Click(x, kTabY);
    ASSERT_TRUE(board.Await([&] {
      const host::Picture screen = board.Screenshot();
      return screen.At(1, focusedY) != screen.At(1, 574) && screen.At(820, focusedY) == screen.At(1, 574) &&
             screen.At(1, focusedY) == screen.At(814, focusedY);
    }));
  }

  DeviceSettings StoredDevices() { return board.Variables().Read<DeviceSettings>(board::kDeviceSettingsName); }

  std::vector<std::u16string> LoggedChanges() {
    const std::vector<UINT8> stored = board.Variables().Data(u"BiosEventLog");
    ByteReader log(stored);
    log.WideText();
    std::vector<std::u16string> lines;
    while (!log.AtEnd()) lines.push_back(log.WideText());
    return lines;
  }

  Qemu board;
};

TEST_F(GraphicalSetup, ByKeyboard) {
  EnterSetup();
  board.Press(Key::Down);
  board.Type(u"Desk\r");
  board.Press(Key::Right, Key::Right, Key::Down, Key::Enter);  // Advanced, SATA Configuration
  board.Press(Key::End, Key::Enter);
  board.Press(Key::Home, Key::Down, Key::Enter, Key::Up, Key::Enter);
  board.Press(Key::Down, Key::Enter, Key::Esc);  // the rest is grey now, so this only opens and closes the same list
  board.Press(Key::Esc, Key::Down, Key::Down, Key::Enter, Key::End);  // USB Configuration
  board.Type(u"45\r");
  board.Press(Key::F10);
  board.Send(Key::Enter);

  ASSERT_NO_FATAL_FAILURE(EnterSetup());
  EXPECT_THAT(LoggedChanges(),
              ElementsAre(u"Asset Tag []->[Desk]", u"SATA Ports [Enabled]->[Disabled]",
                          u"Drive Self Test [Enabled]->[Disabled]", u"USB Transfer Time-out (s) [20]->[45]"));
  EXPECT_EQ(StoredDevices().UsbTimeoutSeconds, 45);

  // Defaults, and a password for the next start.
  board.Press(Key::F5, Key::Enter, Key::End, Key::Enter, Key::Down, Key::Down, Key::Enter);
  board.Type(u"open\ropen\r\r");
  board.Press(Key::F10);
  board.Send(Key::Enter);
  ASSERT_TRUE(board.AwaitTrace("power on"));
  EXPECT_TRUE(board.AwaitConsole("Enter Password"));
  EXPECT_EQ(StoredDevices().UsbTimeoutSeconds, 20);
}

TEST_F(GraphicalSetup, ByMouse) {
  EnterSetup();
  ClickTab(kAdvancedTabX, LineY(0));
  board.Click(100, LineY(2));  // Onboard Devices Configuration
  board.Click(600, LineY(1));
  board.Click(600, LineY(2));
  board.Click(720, LineY(4));
  board.Click(100, LineY(0));
  board.Click(100, LineY(3));  // USB Configuration
  board.Click(600, LineY(3));
  board.Type(u"9");
  ClickTab(kExitTabX, LineY(0));
  board.Click(100, LineY(1));
  board.MovePointer(560, 611);
  board.SetButton(true);
  board.Command("input-send-event", R"({"events":[{"type":"btn","data":{"down":false,"button":"left"}}]})");

  ASSERT_NO_FATAL_FAILURE(EnterSetup());
  EXPECT_THAT(LoggedChanges(),
              ElementsAre(u"HD Audio Controller [Enabled]->[Disabled]", u"Serial Port [Enabled]->[Disabled]",
                          u"USB Transfer Time-out (s) [20]->[9]"));
}

TEST_F(GraphicalSetup, OpensEveryFormOfTheFirmwareAndLeavesWithoutSaving) {
  constexpr int kBoardLinks = 7;
  constexpr int kFirmwareFormSets = 6;
  EnterSetup();
  board.Press(Key::Down);
  board.Type(u"Lost\r");
  ClickTab(kAdvancedTabX, LineY(0));
  const std::vector<UINT32> menu = Form();
  for (int formSet = 0; formSet < kFirmwareFormSets; ++formSet) {
    Press(Key::Down, kBoardLinks + formSet);
    board.Press(Key::Enter, Key::End, Key::Esc);
    ASSERT_TRUE(board.Await([&] { return board.Press(Key::Home), Form() == menu; }, Qemu::Limit(10))) << formSet;
  }
  board.Press(Key::Esc);
  board.Send(Key::Enter);
  EXPECT_TRUE(board.AwaitConsole("VELK Demo OS has booted"));
  EXPECT_EQ(StoredDevices().AssetTag[0], 0);
}

}  // namespace
