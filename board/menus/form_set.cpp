#include "board/menus/menus.h"
#include "engine/text/security/hdd_security_page.h"

namespace board::menus {
namespace {

Item Tested(Field field) { return Numeric(u"", field, 0, field.Width == 1 ? UINT8_MAX : UINT16_MAX); }

// A condition can test only a question, so what conditions test and nobody edits has its question here. So have the
// two kinds of control for which the graphical pages have no widget.
Item NeverShownForm() {
  Items items = {Tested(FirstWord(gShell)).Interactive(kQuestionSetupOpened), Tested(gAccessLevel.Whole())};
  for (const VarStore& store :
       {gLanguages, gBootOptionCount, gBootMenuCount, gDriverOptionCount, gLegacyGroupCount, gLegacyDeviceCount,
        gFormSetCount, gHealthDriverCount, gHealthControllerCount, gExitAction}) {
    items.push_back(Tested(FirstWord(store)));
  }
  for (size_t offset = 0; offset < offsetof(HDD_SECURITY_PAGE_DATA, UserPassword); offset += sizeof(UINT16)) {
    items.push_back(Tested(gDriveSecurity.At(offset, sizeof(UINT16))));
  }
  for (const auto password : {&SETUP_PASSWORD_DATA::UserPassword, &SETUP_PASSWORD_DATA::AdministratorPassword}) {
    items.push_back(Tested(gPasswords[password].Element<CHAR16>(0)));
  }
  // Easy mode edits it, but only a question is given its default.
  items.push_back(Numeric(u"", gSetup[&BOARD_SETUP_DATA::TuningChoice], 0, kTuningChoiceCount - 1)
                      .Default(static_cast<UINT8>(TuningChoice::Normal)));
  return Form(kFormNeverShown, u"",
              {SuppressIf(Always(), items),
               OrderedList(u"Display Order", gDevices[&DeviceSettings::DisplayOrder], {u"PCIe", u"HDMI", u"DVI"})
                   .Default(0x03'02'01),
               ResetButton(u"Load Optimized Defaults", EFI_HII_DEFAULT_CLASS_STANDARD)});
}

}  // namespace

FormSet DescribeFormSet() {
  return {
      .FormSetGuid = SetupFormSetGuid,
      .Title = u"Setup",
      .Class = 1,
      .Stores = AllStores(),
      .OtherStrings = {Pinned(kTextNotAvailable, u"N/A"), Pinned(kTextVoltageRefusedTitle, u"Voltage Too High"),
                       Pinned(kTextVoltageRefused, u"Enable Extreme Over-voltage to set more than 1.450V."),
                       Pinned(kTextPostSummary,
                              u"\nProcessor: %a\nMemory:    %d MB, %s\n\nPress DEL or F2 to enter "
                              u"setup, F8 for the boot menu.\n")},
      .Forms = {Form(kFormRoot, u"Setup",
                     {Submenu(kFormFavorites, u"Favorites", {}), MainTab(), TuningTab(), AdvancedTab(), MonitorTab(),
                      BootTab(), ToolsTab(), ExitTab()}),
                NeverShownForm()},
  };
}

Item Switch(Phrase prompt, Field storage, UINT64 standard) {
  return OneOf(std::move(prompt), storage, {u"Disabled", u"Enabled"}).Default(standard);
}

Item Separator() { return Text(u":--:"); }

Field FirstWord(const VarStore& store) { return store.At(0, sizeof(UINT16)); }

Item ForEach(const VarStore& counter, Item item) {
  return SuppressIf(Equals(FirstWord(counter), kListTemplateKey), {std::move(item)});
}

// The variable is always 0, so the condition hides nothing: it only carries the key.
Item Command(FormId ownForm, const VarStore& meaning, UINT16 key, Phrase prompt, Phrase help) {
  return SuppressIf(Equals(FirstWord(meaning), key), {Goto(std::move(prompt), ownForm).Help(std::move(help))});
}

}  // namespace board::menus
