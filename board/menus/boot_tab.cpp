/*
 * Describes the tab that decides how the board starts: speed, logo, support for older systems,
 * Secure Boot and the order of the boot options. BootTab gathers the submenus and adds the lists,
 * each of which is written as a single template entry. Several fields store the opposite of their
 * label or use values that do not start at 0, so options that give a number must keep it.
 */
#include "board/menus/menus.h"
#include "engine/boot/secure_boot_keys.h"

// clang-format off
namespace board::menus {
namespace {

using Setup = BOARD_SETUP_DATA;

// BootMenuDisabled and PageTransitionsOff say the opposite of their prompts. Their options
// therefore carry explicit values: "Enabled" stores 0 and "Disabled" stores 1, so a default of 0
// leaves the F8 menu and the animations on.
Item BootConfigurationMenu() {
  // The logo mode shares a variable with the setup passwords, so code that writes one must
  // preserve the other. The setup prompt below depends on it, and is grayed out when the logo is
  // off.
  const Field logo = gPasswords[&SETUP_PASSWORD_DATA::Logo];
  return Submenu(kFormBootConfiguration, u"Boot Configuration", {
    OneOf(Pinned(37, u"Boot Logo Display"), logo, {u"Disabled", u"Auto", u"Full Screen"})
        .Default(static_cast<UINT8>(LogoMode::FullScreen)).FailSafe(static_cast<UINT8>(LogoMode::Off))
        .Help(u"Show the logo at start, or the text of the power-on self test."),
    GrayOutIf(Equals(logo, static_cast<UINT8>(LogoMode::Off)), {
      Checkbox(u"Show Setup Prompt", gSetup[&Setup::ShowSetupPrompt]).Default(kEnabled)
          .Help(u"Name the keys that enter setup below the logo."),
    }),
    Numeric(Pinned(1745, u"POST Delay Time (s)"), gTimeout.Whole(), 0, 30).Default(3)
        .Help(u"How long the board waits for a key at start: 0 to 30."),
    Checkbox(u"NumLock at Start", gDevices[&DeviceSettings::NumLock]).Default(kEnabled)
        .Help(u"Turn the keyboard's number pad on at start."),
    OneOf(u"Boot Menu (F8)", gSetup[&Setup::BootMenuDisabled], {{u"Disabled", 1}, {u"Enabled", 0}})
        .Default(0).AdministratorOnly().Help(u"Let F8 open a list of boot devices at start."),
    OneOf(u"Setup Mode", gSetup[&Setup::StartInEasyMode], {u"Advanced Mode", u"SY Mode"})
        .Default(0).Help(u"The page that setup opens with."),
    OneOf(u"Setup Animations", gSetup[&Setup::PageTransitionsOff], {{u"Disabled", 1}, {u"Enabled", 0}})
        .Default(0).Help(u"Slide from one tab to the next."),
  }).Help(u"Choose what the board shows at start, and how setup opens.");
}

// Serves both as the value of an option and as the default policy, so the two cannot drift apart.
constexpr UINT8 kLegacyOnly = 5;

// The three policies use one set of values, so storage devices and expansion cards store
// kNetworkBootUefi for "UEFI only" too. The standard passed in must be one of the three values.
// Network devices override it with UEFI; the other two keep legacy.
Item BootPolicy(Phrase prompt, Field storage, UINT8 standard = kLegacyOnly) {
  return OneOf(std::move(prompt), storage, {{u"Ignore", 4}, {u"Legacy only", kLegacyOnly}, {u"UEFI only", kNetworkBootUefi}})
      .Default(standard).ResetRequired().Help(u"Which kind of driver these devices start with.");
}

Item CompatibilityMenu() {
  // The questions below show only while this holds kCsmEnabled. Auto hides them just as Disabled
  // does, and since Disabled is the default, they are hidden at first.
  const Field choice = gSetup[&Setup::CsmChoice];
  return Submenu(kFormCompatibility, Pinned(2286, u"CSM (Compatibility Support Module)"), {
    OneOf(u"Launch CSM", choice, {u"Auto", {u"Enabled", kCsmEnabled}, {u"Disabled", kCsmDisabled}})
        .Default(kCsmDisabled).ResetRequired().AdministratorOnly()
        .Help(u"Support operating systems and cards that predate UEFI. Auto follows the Secure Boot setting."),
    SuppressIf(Not(Equals(choice, kCsmEnabled)), {
      OneOf(u"Boot Device Control", gSetup[&Setup::BootDeviceControl], {u"UEFI and Legacy", u"Legacy only", u"UEFI only"})
          .Default(0).ResetRequired().Help(u"Which kinds of boot option are offered."),
      BootPolicy(u"Boot from Network Devices", gSetup[&Setup::NetworkBootPolicy], kNetworkBootUefi),
      BootPolicy(u"Boot from Storage Devices", gSetup[&Setup::StorageBootPolicy]),
      BootPolicy(u"Boot from Expansion Cards", gSetup[&Setup::ExpansionBootPolicy]),
    }),
  }).Help(u"Configure the support for older operating systems and cards.");
}

// The member pointer picks which key's state to show, so one function serves all four. A read-only
// choice is used to turn the stored number into words; the options give no values, so their order
// carries the meaning.
Item KeyOrigin(Phrase prompt, SecureBootKeyState SECURE_VAR_PRESENT::*key) {
  return OneOf(std::move(prompt), gSecureBootKeys[key],
               {u"Not Installed", u"Installed", u"Default", u"Default and More", u"Test Key"}).ReadOnly();
}

// OS Type is the only question here that can be changed. In UEFI a SetupMode of 1 means setup
// mode, which is why "User" comes before "Setup".
Item SecureBootMenu() {
  return Submenu(kFormSecureBoot, Pinned(1191, u"Secure Boot"), {
    OneOf(u"OS Type", gSecureBoot.Whole(), {u"Other OS", u"Signed UEFI OS"}).Default(0).ResetRequired().AdministratorOnly()
        .Help(u"With a signed operating system, CSM set to Auto stays off."),
    Separator(),
    // What the firmware holds, which setup only shows.
    OneOf(u"Secure Boot State", gSecureBootState.Whole(), {u"Disabled", u"Enabled"}).ReadOnly(),
    OneOf(u"System Mode", gSetupMode.Whole(), {u"User", u"Setup"}).ReadOnly(),
    KeyOrigin(u"Platform Key (PK)", &SECURE_VAR_PRESENT::Pk),
    KeyOrigin(u"Key Exchange Keys (KEK)", &SECURE_VAR_PRESENT::Kek),
    KeyOrigin(u"Allowed Signatures (db)", &SECURE_VAR_PRESENT::Db),
    KeyOrigin(u"Forbidden Signatures (dbx)", &SECURE_VAR_PRESENT::Dbx),
  }).Help(u"Say whether the operating system is signed.");
}

// The setup driver supplies the options.
Item Slot(Phrase prompt, const VarStore& order, Phrase help) {
  // Each list has one such question, on the first word of its order variable. The %d in the prompt
  // is left in the text for the position, which is not known when the menus are built.
  return OneOf(std::move(prompt), FirstWord(order), {u"Disabled"}).Help(std::move(help));
}

}  // namespace

// USB Support matters only to a fast boot, so it is grayed out without one. The fail-safe values
// turn Fast Boot off. Legacy devices take two nested lists, a page for each group and a slot for
// each device in it. The override entries link to this tab's own form, as they start a device
// instead of opening a page.
Item BootTab() {
  return Submenu(kFormBoot, u"Boot", {
    Switch(Pinned(39, u"Fast Boot"), gSetup[&Setup::FastBoot], kEnabled).FailSafe(kDisabled)
        .Help(u"Start sooner by setting up only the devices that the boot needs."),
    GrayOutIf(Equals(gSetup[&Setup::FastBoot], kDisabled), {
      OneOf(u"USB Support", gSetup[&Setup::FastBootUsbSupport], {u"Disabled", u"Full", u"Keyboard and Mouse"})
          .Default(1).Help(u"The USB devices that work before the operating system starts."),
    }),
    BootConfigurationMenu(),
    CompatibilityMenu(),
    SecureBootMenu(),
    Separator(),
    Subtitle(u"Boot Option Priorities"),
    ForEach(gBootOptionCount, Slot(u"Boot Option #%d", gBootOrder, u"The board tries the boot options in this order.")),
    ForEach(gLegacyGroupCount, Submenu(kFormLegacyOrder, u"Legacy Device Priorities", {
      ForEach(gLegacyDeviceCount, Slot(u"Boot Option #%d", gLegacyOrder, u"The board tries the boot options in this order.")),
    }).Help(u"Put the devices of this group in order.")),
    ForEach(gDriverOptionCount, Slot(u"Driver Option #%d", gDriverOrder, u"The board loads the drivers in this order.")),
    Separator(),
    Subtitle(u"Boot Override"),
    ForEach(gBootMenuCount, Goto(u"Boot Device", kFormBoot).Help(u"Boot from this device now, without changing the order.")),
  });
}

}  // namespace board::menus
