#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>

#include "base/byte_reader.h"
#include "base/text.h"
#include "engine/core/variables/board_setup.h"
#include "gui/pages/model/theme.h"
#include "tests/support/qemu.h"

using testing::HasSubstr;

namespace {

constexpr char kNetworkCard[] = "-netdev user,id=net,restrict=on -device virtio-net-pci,netdev=net,romfile=";

// To complete a short password variable, the engine does all that it does for setup: it parses every form set, calls
// the drivers back and reads their values.
TEST(FirmwareForms, OfTheNetworkDiskAndDisplayDriversAreParsedAndRead) {
  Qemu board;
  board.Variables().Set(kPasswordDataName, kPasswordDataGuid, std::vector<UINT8>(70));
  board.PowerOn(kNetworkCard);
  ASSERT_TRUE(board.AwaitConsole("VELK Demo OS has booted"));

  EXPECT_THAT(board.Trace(), HasSubstr("configuration of IP4_CONFIG2_IFR_NVDATA: Success"));
  EXPECT_THAT(board.Trace(), HasSubstr("configuration of ISCSI_CONFIG_IFR_NVDATA: Success"));
  // The display driver's store answers to another name than the one that its form set declares.
  EXPECT_THAT(board.Trace(), HasSubstr("configuration of MainFormState: Not Found"));
  EXPECT_THAT(board.Trace(), HasSubstr("configuration of PlatformConfig: Success"));
  EXPECT_EQ(board.Variables().Data(kPasswordDataName).size(), sizeof(SETUP_PASSWORD_DATA));
}

// The rows of the Advanced tab that open the firmware's forms, with the network card in.
constexpr int kSecureBootRow = 7;
constexpr int kDisplayRow = 11;
constexpr int kIscsiRow = 12;
constexpr int kIp4Row = 14;
constexpr int kHttpBootRow = 16;
// The middles of a form's lines under its title, and of their value boxes.
constexpr int LineY(int line) { return 167 + 34 * line; }
constexpr int kValueX = 657;

// Where the firmware's network drivers keep a card's configuration: a variable named for its MAC address.
constexpr EFI_GUID kIp4ConfigGuid = Guid("5B446ED1-E30B-4FAA-871A-3654ECA36080");
constexpr char16_t kCardName[] = u"525400123456";

bool Holds(const std::vector<UINT8>& data, std::initializer_list<UINT8> bytes) {
  return std::search(data.begin(), data.end(), bytes.begin(), bytes.end()) != data.end();
}

class FirmwareFormsInSetup : public testing::Test {
 protected:
  FirmwareFormsInSetup() {
    board.SetTimeout(Qemu::kWaitForKey);
    board.PowerOn(kNetworkCard);
  }

  void OpenForm(int row) {
    ASSERT_TRUE(board.OpenAtPost(Key::Delete));
    board.Click(335, 96);  // Advanced
    board.Press(Key::Home);
    for (int down = 0; down < row; ++down) board.Press(Key::Down);
    board.Press(Key::Enter);
  }

  void Enter(int line, std::u16string_view text) {
    board.Click(kValueX, LineY(line));
    board.Type(text);
    board.Press(Key::Enter);
  }

  // The value boxes of these lines, with the focus on the first line and the pointer out of the way.
  std::vector<UINT32> ValueBoxes(int first, int last) {
    board.MovePointer(420, 720);
    board.Press(Key::Home);
    const host::Picture screen = board.Screenshot();
    std::vector<UINT32> pixels;
    for (int y = LineY(first) - 8; y <= LineY(last) + 8; ++y) {
      for (int x = 540; x < 776; ++x) pixels.push_back(screen.At(x, y));
    }
    return pixels;
  }

  // Whether a value box holds some text: its inside is not all of one colour.
  bool ShowsValue(int line) {
    const host::Picture screen = board.Screenshot();
    const UINT32 fill = screen.At(540, LineY(line));
    for (int x = 541; x < 700; ++x) {
      if (screen.At(x, LineY(line)) != fill) return true;
    }
    return false;
  }

  // The lines of the last change review that was saved, after its time stamp.
  std::vector<std::string> LoggedChanges() {
    const std::vector<UINT8> stored = board.Variables().Data(u"BiosEventLog");
    ByteReader log(stored);
    log.WideText();
    std::vector<std::string> lines;
    while (!log.AtEnd()) lines.push_back(Narrow(log.WideText()));
    return lines;
  }

  // The screen's band under the lines of a form, where a message box sits.
  bool ShowsMessage() { return board.Screenshot().At(5, 570) == (theme::kBand & 0xFFFFFF); }

  // Right of a line's value box, and the whole line below it: where a text that ran out of the box would be.
  std::vector<UINT32> AroundBox(int line) {
    board.MovePointer(420, 720);
    const host::Picture screen = board.Screenshot();
    std::vector<UINT32> pixels;
    for (int y = LineY(line) - 16; y < LineY(line + 1) + 16; ++y) {
      for (int x = y <= LineY(line) + 16 ? 782 : 0; x < 816; ++x) pixels.push_back(screen.At(x, y));
    }
    return pixels;
  }

  Qemu board;
};

TEST_F(FirmwareFormsInSetup, SetTheCardToAStaticAddressThatTheFirmwareKeeps) {
  OpenForm(kIp4Row);
  board.Click(595, LineY(0));  // Configured: On, which shows the address lines
  Enter(2, u"10.0.2.99");
  Enter(3, u"255.255.255.0");
  Enter(4, u"10.0.2.2");
  Enter(5, u"10.0.2.3");
  const std::vector<UINT32> typed = ValueBoxes(2, 5);
  board.Press(Key::F10);
  board.Send(Key::Enter);

  ASSERT_TRUE(board.AwaitTrace("power on"));
  OpenForm(kIp4Row);
  EXPECT_TRUE(board.Await([&] { return ValueBoxes(2, 5) == typed; }, Qemu::Limit(10)));
  const std::vector<UINT8> stored = board.Variables().Data(kCardName, kIp4ConfigGuid);
  EXPECT_TRUE(Holds(stored, {10, 0, 2, 99, 255, 255, 255, 0}));
  EXPECT_TRUE(Holds(stored, {10, 0, 2, 2}));
  EXPECT_TRUE(Holds(stored, {10, 0, 2, 3}));
  EXPECT_THAT(LoggedChanges(), testing::Contains(testing::EndsWith("->[10.0.2.99]")));
}

TEST_F(FirmwareFormsInSetup, ANewIscsiAttemptShowsWhatTheDriverFilledIn) {
  OpenForm(kIscsiRow);
  Enter(0, u"iqn.2026-12.test:host");
  board.Click(100, LineY(1));  // Add an Attempt
  board.Click(100, LineY(0));  // the card
  constexpr int kIsid = 5;
  constexpr int kTargetName = 10;
  ASSERT_TRUE(board.Await([&] { return ShowsValue(kIsid); }, Qemu::Limit(10)));
  for (const int line : {0, 3, 4}) EXPECT_TRUE(ShowsValue(line)) << line;  // name, retries and time-out
  EXPECT_FALSE(ShowsValue(kTargetName));
}

TEST_F(FirmwareFormsInSetup, TheDisplayPageSetsTheModeThatTheFirmwareStartsIn) {
  ASSERT_TRUE(board.AwaitTrace("screen 800x600"));
  OpenForm(kDisplayRow);
  board.Click(kValueX, LineY(1));
  board.Click(574, LineY(1) + 75);  // 1024x768, the list's third row
  board.Press(Key::F10);
  board.Send(Key::Enter);

  ASSERT_TRUE(board.AwaitTrace("power on"));
  EXPECT_TRUE(board.AwaitTrace("screen 1024x768"));
  EXPECT_THAT(LoggedChanges(), testing::Contains(testing::EndsWith("->[1024x768]")));
}

TEST_F(FirmwareFormsInSetup, ADescriptionTooShortForTheHttpBootDriverIsTold) {
  OpenForm(kHttpBootRow);
  board.Click(kValueX, LineY(0));
  for (int character = 0; character < 9; ++character) board.Press(Key::Backspace);  // "UEFI HTTP"
  board.Type(u"Net");
  board.Send(Key::Enter);
  EXPECT_TRUE(board.Await([&] { return ShowsMessage(); }, Qemu::Limit(10)));
  board.Press(Key::Enter);
  EXPECT_FALSE(ShowsMessage());
}

TEST_F(FirmwareFormsInSetup, ASignatureGuidStaysOnItsLineInsideItsBox) {
  OpenForm(kSecureBootRow);
  board.Click(kValueX, LineY(2));
  board.Click(600, LineY(2) + 53);  // Secure Boot Mode: Custom Mode
  board.Click(100, LineY(3));       // Custom Secure Boot Options
  board.Click(100, LineY(2));       // DB Options
  board.Click(100, LineY(0));       // Enroll Signature
  board.Click(kValueX, LineY(1));   // Signature GUID
  const std::vector<UINT32> empty = AroundBox(1);
  board.Type(u"77fa9abd-0359-4d32-bd60-28f4e78f784b");
  board.Press(Key::Enter);
  EXPECT_TRUE(ShowsValue(1));
  EXPECT_EQ(AroundBox(1), empty);
}

}  // namespace
