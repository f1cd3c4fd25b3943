/*
 * Describes the tab for the processor, the ports, the onboard devices, power, the network stack
 * and driver health as a tree of items. Nothing here touches hardware: AdvancedTab returns the
 * tree, DescribeFormSet puts it into the root form, and the menu builder encodes it into files.
 * Each question names the variable field that it edits. Where one setting depends on another, a
 * condition around it tests the same field that the controlling question writes, so the two must
 * be changed together.
 */
#include "board/menus/menus.h"

// clang-format off
namespace board::menus {
namespace {

using Devices = DeviceSettings;

// Deep Idle States is the one setting of this tab with a fail-safe default of its own: on by
// default, off when the fail-safe values are loaded. The three switches above it take effect only
// after a reset.
Item ProcessorMenu() {
  return Submenu(kFormProcessor, Pinned(502, u"CPU Configuration"), {
    Switch(u"Virtualization", gDevices[&Devices::Virtualization], kEnabled).ResetRequired().AdministratorOnly()
        .Help(u"Let the operating system run virtual machines."),
    Switch(u"Simultaneous Multithreading", gDevices[&Devices::Multithreading], kEnabled).ResetRequired()
        .Help(u"Run two threads on each core."),
    Switch(u"No-execute Protection", gDevices[&Devices::ExecuteDisable], kEnabled).ResetRequired().AdministratorOnly()
        .Help(u"Let the operating system forbid the running of data as code."),
    Checkbox(u"Deep Idle States", gDevices[&Devices::IdleStates]).Default(kEnabled).FailSafe(kDisabled)
        .Help(u"Power idle cores down."),
  }).Help(u"Choose the processor's features.");
}

// With the ports disabled, the other three questions stay visible but cannot be changed. SATA Mode
// is stored in HideSataInformation of the setup data, whatever that name suggests, while its
// neighbours are in DeviceSettings. Whoever changes its options changes what each reader of that
// field gets.
Item StorageMenu() {
  return Submenu(kFormStorage, u"SATA Configuration", {
    Switch(u"SATA Ports", gDevices[&Devices::SataPorts], kEnabled).ResetRequired()
        .Help(u"Turn the board's SATA ports on or off."),
    GrayOutIf(Equals(gDevices[&Devices::SataPorts], kDisabled), {
      OneOf(Pinned(195, u"SATA Mode"), gSetup[&BOARD_SETUP_DATA::HideSataInformation], {u"AHCI", u"RAID"})
          .Default(0).ResetRequired().Help(u"An installed operating system may no longer start after a change."),
      Checkbox(u"Hot Plug", gDevices[&Devices::SataHotPlug]).Default(kDisabled)
          .Help(u"Allow drives to be connected and removed while the computer runs."),
      Checkbox(u"Drive Self Test", gDevices[&Devices::DriveSelfTest]).Default(kEnabled)
          .Help(u"Warn at start when a drive expects to fail."),
    }),
  }).Help(u"Configure the ports of the hard disks and optical drives.");
}

// The serial port field holds the I/O address itself: "2F8h, IRQ 3" stores 0x2F8, or 760, which
// needs more than one byte. The interrupt stands only in the label, so code that needs it must
// derive it from the address. The default has to be one of the four listed addresses.
Item OnboardDevicesMenu() {
  return Submenu(kFormOnboardDevices, Pinned(2840, u"Onboard Devices Configuration"), {
    Switch(u"HD Audio Controller", gDevices[&Devices::Audio], kEnabled).Help(u"Turn the onboard sound on or off."),
    Switch(u"LAN Controller", gDevices[&Devices::Network], kEnabled).Help(u"Turn the onboard network port on or off."),
    OneOf(u"PCIe x16 Slot Speed", gDevices[&Devices::SlotSpeed], {u"Auto", u"Gen 1", u"Gen 2", u"Gen 3"})
        .Default(kAuto).ResetRequired().Help(u"Lower it for a card that does not work at full speed."),
    Checkbox(u"Serial Port", gDevices[&Devices::SerialPort]).Default(kEnabled).Help(u"Turn the COM header on or off."),
    GrayOutIf(Equals(gDevices[&Devices::SerialPort], kDisabled), {
      OneOf(u"Serial Port Address", gDevices[&Devices::SerialPortBase],
            {{u"3F8h, IRQ 4", 0x3F8}, {u"2F8h, IRQ 3", 0x2F8}, {u"3E8h, IRQ 4", 0x3E8}, {u"2E8h, IRQ 3", 0x2E8}})
          .Default(0x3F8).Help(u"The I/O address and interrupt of the serial port."),
    }),
  }).Help(u"Turn the devices built into the board on or off.");
}

// The time-out cannot be set to 0, as its range starts at 1. The help text repeats the range, so
// both need the same change.
Item UsbMenu() {
  return Submenu(kFormUsb, u"USB Configuration", {
    Switch(u"Legacy USB Support", gDevices[&Devices::LegacyUsb], kEnabled)
        .Help(u"Keep USB keyboards and drives working in systems without USB drivers."),
    Checkbox(u"XHCI Hand-off", gDevices[&Devices::UsbHandOff]).Default(kEnabled)
        .Help(u"Hand the USB controller to an operating system that does not ask for it."),
    Numeric(u"USB Transfer Time-out (s)", gDevices[&Devices::UsbTimeoutSeconds], 1, 60).Default(20)
        .Help(u"How long to wait for a slow USB device: 1 to 60."),
  }).Help(u"Configure the USB ports.");
}

// The hour and minute are hidden, not just grayed out, while the clock does not start the
// computer. That is the default, so they first appear once Power On by Clock is enabled, and then
// offer 7:30.
Item PowerMenu() {
  return Submenu(kFormPower, u"Power Management", {
    OneOf(u"After Power Loss", gDevices[&Devices::AfterPowerLoss], {u"Power Off", u"Power On", u"Last State"})
        .Default(0).Help(u"What the computer does when mains power returns."),
    Switch(u"Power On by Network", gDevices[&Devices::WakeByNetwork], kDisabled)
        .Help(u"Let a wake-up packet start the computer."),
    Switch(u"Power On by Clock", gDevices[&Devices::WakeByClock], kDisabled)
        .Help(u"Start the computer at the same time every day."),
    SuppressIf(Equals(gDevices[&Devices::WakeByClock], kDisabled), {
      Numeric(u"Hour", gDevices[&Devices::WakeHour], 0, 23).Default(7).Help(u"0 to 23."),
      Numeric(u"Minute", gDevices[&Devices::WakeMinute], 0, 59).Default(30).Help(u"0 to 59."),
    }),
  }).Help(u"Choose what turns the computer on.");
}

Item NetworkStackMenu() {
  // Byte 0 is both the main switch and what the condition below tests. Bytes 1 and 2 hold the IPv4
  // and IPv6 choices.
  const Field enabled = gNetworkStack.At(0, 1);
  return Submenu(kFormNetworkStack, u"Network Stack Configuration", {
    Switch(u"Network Stack", enabled, kEnabled).ResetRequired()
        .Help(u"Needed to boot from the network and to update the BIOS over the Internet."),
    GrayOutIf(Equals(enabled, kDisabled), {
      Switch(u"IPv4 Network Boot", gNetworkStack.At(1, 1), kEnabled).Help(u"Offer the network as a boot option."),
      Switch(u"IPv6 Network Boot", gNetworkStack.At(2, 1), kDisabled).Help(u"Offer the network as a boot option."),
    }),
  }).Help(u"Configure the firmware's own network support.");
}

// ForEach describes a list entry once, whatever the number of drivers or controllers, and marks it
// by a condition on the counter. The lists nest: a page for each driver, with a link for each of
// its controllers. A condition can test only a question, so a new counter also needs an entry in
// NeverShownForm.
Item DriverHealthMenu() {
  return Submenu(kFormDriverHealth, u"Driver Health", {
    Subtitle(u"Drivers that report their health"),
    ForEach(gHealthDriverCount, Submenu(kFormControllerHealth, u"Controllers", {
      ForEach(gHealthControllerCount, Goto(u"Controller", kFormControllerHealth)
          .Help(u"Press Enter to do what the controller needs.")),
    }).Help(u"Show the health of this driver's controllers.")),
  }).Help(u"See whether drivers need attention, and repair their devices.");
}

}  // namespace

// The menus appear in the order given here. The last entry is a template for further form sets,
// and its link names this tab's own form because the real target is not known when the menus are
// built.
Item AdvancedTab() {
  return Submenu(kFormAdvanced, u"Advanced", {
    ProcessorMenu(),
    StorageMenu(),
    OnboardDevicesMenu(),
    UsbMenu(),
    PowerMenu(),
    NetworkStackMenu(),
    DriverHealthMenu(),
    Separator(),
    ForEach(gFormSetCount, Goto(u"Device Settings", kFormAdvanced)),
  });
}

}  // namespace board::menus
