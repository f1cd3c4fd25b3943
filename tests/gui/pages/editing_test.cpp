// Questions of the board's own menus.
#include <gtest/gtest.h>

#include "board/setup/stored_settings.h"
#include "engine/core/variables/board_setup.h"
#include "engine/core/variables/save.h"
#include "tests/support/machine.h"

namespace {

using board::DeviceSettings;

// Edits one value of each kind, saves with F10 and reads the result twice: from the stored
// variable after the reset, and from the setup page after a power cycle.
TEST(Editing, EveryKindOfValueSurvivesTheRestart) {
  Machine machine;
  machine.EnterSetup();
  machine.Fill(u"Asset Tag", u"Desk-7 b");
  machine.GoTo(u"Voltage Curve Offset");
  // Three minus keys end at -3, the value read back at the end, so here the sign steps the number
  // down.
  machine.Type(u"---");
  machine.Choose(u"Serial Port Address", u"2E8h, IRQ 3");
  machine.Activate(u"XHCI Hand-off");
  machine.Press(Key::F10, Key::Enter);
  // The checks below read what the save stored, so they mean nothing unless the save went as far
  // as its reset.
  ASSERT_EQ(machine.Resets(), 1);

  const auto devices = machine.Variables().Read<DeviceSettings>(board::kDeviceSettingsName);
  EXPECT_EQ(std::u16string(devices.AssetTag), u"Desk-7 b");
  EXPECT_EQ(devices.SerialPortBase, 0x2E8);
  EXPECT_EQ(devices.UsbHandOff, 0);

  // The offset is not among the stored fields compared above. It is checked on the page instead,
  // after a power cycle, so that the row shows what was kept and not the edit itself.
  machine.PowerCycle();
  machine.EnterSetup();
  machine.GoTo(u"Voltage Curve Offset");
  EXPECT_EQ(machine.ValueOf(u"Voltage Curve Offset"), u"-3");
}

TEST(Editing, DependantsGreyAndAppearAtOnce) {
  Machine machine;
  machine.EnterSetup();
  machine.Choose(u"Fast Boot", u"Disabled");
  EXPECT_TRUE(machine.IsGreyed(u"USB Support"));
  // A greyed row takes no focus, so one Down from Fast Boot goes on to Boot Configuration.
  machine.Press(Key::Down);
  EXPECT_EQ(machine.FocusedPrompt(), u"Boot Configuration");

  machine.Choose(u"Launch CSM", u"Enabled");
  EXPECT_TRUE(machine.Shows(u"Boot Device Control"));
  EXPECT_TRUE(machine.Shows(u"UEFI and Legacy"));
  // Nothing is saved between the two choices: the conditions follow the edited value, and Auto
  // hides again what Enabled had shown.
  machine.Choose(u"Launch CSM", u"Auto");
  EXPECT_FALSE(machine.Shows(u"Boot Device Control"));
}

TEST(Editing, AValueThatTheDriverRefusesDoesNotStay) {
  Machine machine;
  machine.EnterSetup();
  machine.Choose(u"DRAM Voltage", u"1.500V");
  EXPECT_TRUE(machine.Shows(u"Voltage Too High"));
  machine.Press(Key::Enter);
  EXPECT_EQ(machine.ValueOf(u"DRAM Voltage"), u"Auto");
  EXPECT_EQ(machine.FocusedPrompt(), u"DRAM Voltage");
  // A refused change must leave no trace, so it may not ask for a reset either. The accepted
  // 1.350V below does set the flag, which shows that this check can fail.
  EXPECT_FALSE(gResetPending);

  machine.Choose(u"DRAM Voltage", u"1.350V");
  EXPECT_EQ(machine.ValueOf(u"DRAM Voltage"), u"1.350V");
  EXPECT_TRUE(gResetPending);
}

TEST(Editing, ANumberOutOfRangeIsRefused) {
  Machine machine;
  machine.EnterSetup();
  // 61 is not cut down to a limit: the message appears, and closing it brings back 20 with the
  // focus still on the row.
  machine.Fill(u"USB Transfer Time-out (s)", u"61");
  EXPECT_TRUE(machine.Shows(kStrInvalidInputRange));
  machine.Press(Key::Enter);
  EXPECT_EQ(machine.ValueOf(u"USB Transfer Time-out (s)"), u"20");
  EXPECT_EQ(machine.FocusedPrompt(), u"USB Transfer Time-out (s)");
}

TEST(Editing, AStoredValueThatIsNoOptionBecomesTheDefault) {
  Machine machine;
  machine.PrepareBoard();
  auto devices = machine.Variables().Read<DeviceSettings>(board::kDeviceSettingsName);
  devices.SerialPortBase = 0x1234;
  // The variable has to be written after the board is prepared and before setup opens, since setup
  // is to meet 0x1234 as a value already stored.
  machine.Variables().Set(board::kDeviceSettingsName, kBoardSetupGuid, BytesOf(devices));
  machine.EnterSetup();
  machine.GoTo(u"Serial Port Address");
  EXPECT_EQ(machine.ValueOf(u"Serial Port Address"), u"3F8h, IRQ 4");
  // No row was edited, yet the save writes 0x3F8: the default that stands in for 0x1234 replaces
  // it in the store as well.
  machine.Press(Key::F10, Key::Enter);
  EXPECT_EQ(machine.Variables().Read<DeviceSettings>(board::kDeviceSettingsName).SerialPortBase, 0x3F8);
}

TEST(Editing, TheMouseDoesItAllToo) {
  Machine machine;
  machine.EnterSetup();
  machine.Click(u"Advanced");
  machine.Wait(1s);
  machine.Click(u"Power Management");
  machine.Click(u"Power Off");
  machine.Click(u"Last State");
  machine.Click(u"Exit");
  machine.Wait(1s);
  machine.Click(u"Save Changes & Reset");
  machine.Click(u"Ok");
  EXPECT_EQ(machine.Resets(), 1);
  EXPECT_EQ(machine.Variables().Read<DeviceSettings>(board::kDeviceSettingsName).AfterPowerLoss, 2);
}

TEST(Editing, TheClockRowRuns) {
  Machine machine;
  machine.EnterSetup();
  const std::u16string before = machine.ValueOf(u"System Time");
  machine.Wait(2s);
  // The times are compared as text, character by character, which puts the later one higher while
  // both have the same width and the day does not change between them.
  EXPECT_GT(machine.ValueOf(u"System Time"), before);
}

}  // namespace
