/*
 * Builds the item tree of the first tab, from the board's facts down to the password menus. Some
 * lines are strings formatted when the description runs, some are live texts, and the rest are
 * questions or words bound to setup variables. MainTab nests SecurityMenu, which nests
 * DriveSecurityMenu, so the whole tree comes back as one value. Status serves these menus by
 * turning a stored number into one of two words.
 */
#include "base/format.h"
#include "board/menus/menus.h"
#include "engine/text/security/hdd_security_page.h"
#include "gui/pages/board/board_identity.h"

// clang-format off
namespace board::menus {
namespace {

// Applies to the two setup passwords; the drive passwords are declared without it.
constexpr UINT16 kShortestPassword = 3;

// Puts two texts in one place under opposite conditions, so that exactly one shows: 0 hides the
// second, and 1 or any other value hides the first. The prompt is used twice, so it must not be
// moved from.
Item Status(const Phrase& prompt, Field field, Phrase whenZero, Phrase otherwise) {
  return Group({
    SuppressIf(Not(Equals(field, 0)), {Text(prompt, std::move(whenZero))}),
    SuppressIf(Equals(field, 0), {Text(prompt, std::move(otherwise))}),
  });
}

// A frozen drive leaves its password questions visible but grayed out. The master password is
// hidden altogether while MasterPasswordOffered is 0.
Item DriveSecurityMenu() {
  using Drive = HDD_SECURITY_PAGE_DATA;
  return Submenu(kFormDriveSecurity, u"Drive Security", {
    Status(u"Security Enabled", gDriveSecurity[&Drive::Enabled], u"No", u"Yes"),
    Status(u"Security Locked", gDriveSecurity[&Drive::Locked], u"No", u"Yes"),
    Status(u"Security Frozen", gDriveSecurity[&Drive::Frozen], u"No", u"Yes"),
    Status(u"Drive User Password", gDriveSecurity[&Drive::UserPasswordSet], u"Not Installed", u"Installed"),
    Status(u"Drive Master Password", gDriveSecurity[&Drive::MasterPasswordSet], u"Not Installed", u"Installed"),
    Separator(),
    GrayOutIf(Equals(gDriveSecurity[&Drive::Frozen], 1), {
      Password(u"Set User Password", gDriveSecurity[&Drive::UserPassword])
          .Help(u"The drive asks for this password at every power-on. Its data are lost with the password."),
      SuppressIf(Equals(gDriveSecurity[&Drive::MasterPasswordOffered], 0), {
        Password(u"Set Master Password", gDriveSecurity[&Drive::MasterPassword])
            .Help(u"Unlocks the drive when its user password is forgotten."),
      }),
    }),
  }).Help(u"Protect this drive with a password.");
}

Item SecurityMenu() {
  // The status lines look at the first character of each password, where zero reads as not
  // installed, while the Password items take the whole field.
  const Field administrator = gPasswords[&SETUP_PASSWORD_DATA::AdministratorPassword];
  const Field user = gPasswords[&SETUP_PASSWORD_DATA::UserPassword];
  return Submenu(kFormSecurity, u"Security", {
    Status(u"Administrator Password Status", administrator.Element<CHAR16>(0), u"Not Installed", u"Installed"),
    Status(u"User Password Status", user.Element<CHAR16>(0), u"Not Installed", u"Installed"),
    Separator(),
    Password(u"Administrator Password", administrator, kShortestPassword).AdministratorOnly()
        .Help(u"Asked for when setup is entered. 3 to 20 characters; upper and lower case count as the same."),
    Password(u"User Password", user, kShortestPassword)
        .Help(u"Asked for at every start. With an administrator password set, it gives only limited access to setup."),
    ForEach(gDriveSecurity, DriveSecurityMenu()),
  }).Help(u"Set the passwords of this computer and its drives.");
}

}  // namespace

// The processor's name is cut before " Processor". If that text is missing, find gives npos and
// substr keeps the whole name. Total memory is the product of two constants, not a live reading
// like the speeds.
Item MainTab() {
  return Submenu(kFormMain, u"Main", {
    Subtitle(u"BIOS Information"),
    Text(u"Board Model", FormatWideString(u"%a", kBoardModel)),
    Text(u"BIOS Version", FormatWideString(u"%a%a x64", kFirmwareMajorVersion, kFirmwareMinorVersion)),
    Subtitle(u"Processor and Memory"),
    Text(u"Processor", FormatWideString(u"%a", kProcessorName).substr(0, std::string_view(kProcessorName).find(" Processor"))),
    Text(u"Processor Speed", Live(kTextCpuSpeed, u"N/A")),
    Text(u"Total Memory", FormatWideString(u"%d MB (DDR4)", kModuleCount * kModuleMegabytes)),
    Text(u"Memory Frequency", Live(kTextMemorySpeed, u"N/A")),
    Separator(),
    ForEach(gLanguages, OneOf(u"System Language", FirstWord(gLanguage), {u"English"})
        .Help(u"Choose the language of setup.")),
    Date(u"System Date").Help(u"Click the clock at the top of the screen to set the date and time."),
    Time(u"System Time").Help(u"Click the clock at the top of the screen to set the date and time."),
    String(u"Asset Tag", gDevices[&DeviceSettings::AssetTag])
        .Help(u"A name or number of your own that identifies this computer."),
    Status(u"Access Level", gAccessLevel.Whole(), u"Administrator", u"User"),
    SecurityMenu(),
  });
}

}  // namespace board::menus
