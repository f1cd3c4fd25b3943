#include "engine/core/options/option_lists.h"

#include <algorithm>

#include "engine/core/forms/records.h"
#include "engine/core/hii_strings.h"
#include "engine/core/options/legacy_groups.h"
#include "engine/core/options/legacy_order.h"
#include "engine/core/options/option_family.h"
#include "engine/core/run_time_texts.h"
#include "platform/uefi/ifr.h"
#include "resources/strings.h"

namespace {

struct AddedString {
  EFI_HII_HANDLE PackageList;
  EFI_STRING_ID Id;
  std::u16string Text;
};

std::vector<AddedString> gAddedStrings;

// Strings cannot be removed from a package list, and the lists are filled anew after every edit. Only the string that
// held the text when it was added is read again, in case its package list has gone and another has the handle now:
// reading each one cost more than filling the list. The engine's own list stays for as long as the driver, so its
// strings are not read again. An option's text is a name, or a text read in the language being read, so it is the same
// in every language, and the others can wait until a read asks for one of them.
EFI_STRING_ID StringFor(EFI_HII_HANDLE packageList, const std::u16string& text, bool isOwnList) {
  for (const AddedString& added : gAddedStrings) {
    if (added.PackageList == packageList && added.Text == text &&
        (isOwnList || HiiReadStringCurrentLanguage(packageList, added.Id) == text))
      return added.Id;
  }
  const EFI_STRING_ID id = HiiNewStringEveryLanguageLater(packageList, text);
  if (id != kNoString) gAddedStrings.push_back({packageList, id, text});
  return id;
}

void AddChoice(SETUP_CONTROL_RECORD& control, const std::u16string& text, UINT16 value, bool isDefault = false) {
  const UINT8 flags = EFI_IFR_TYPE_NUM_SIZE_16 | (isDefault ? EFI_IFR_OPTION_DEFAULT : 0);
  const EFI_HII_HANDLE list = OptionTextsList(control);
  control.PrivateOptions->push_back({StringFor(list, text, list == HiiRunTimeTexts()), value, flags});
}

void FillOrderOptions(SETUP_CONTROL_RECORD& control, const OptionFamily& family, UINTN defaultIndex) {
  control.PrivateOptions.emplace();
  for (UINTN i = 0; i < family.Options.size(); ++i) {
    const BOOT_OPTION_RECORD& option = family.Options[i];
    if (!option.IsHidden()) AddChoice(control, BootOptionGetName(option), option.Number, i == defaultIndex);
  }
  AddChoice(control, GetHiiString(kStrDisabled), family.Marker);
}

}  // namespace

EFI_STRING_ID ListStringFor(EFI_HII_HANDLE packageList, const std::u16string& text) {
  return StringFor(packageList, text, false);
}

EFI_HII_HANDLE OptionTextsList(const SETUP_CONTROL_RECORD& control) {
  EFI_HII_HANDLE texts = HiiRunTimeTexts();
  return texts ? texts : control.Handle;
}

void ControlFillLanguageOptions(SETUP_CONTROL_RECORD& control) {
  control.PrivateOptions.emplace();
  LanguageReadNames();
  for (size_t i = 0; i < gLanguageList.size(); ++i) AddChoice(control, gLanguageList[i].Name, static_cast<UINT16>(i));
}

void ControlFillBootOrderOptions(SETUP_CONTROL_RECORD& control, UINTN defaultIndex) {
  FillOrderOptions(control, kBootFamily, defaultIndex);
}

void ControlFillDriverOrderOptions(SETUP_CONTROL_RECORD& control, UINTN defaultIndex) {
  FillOrderOptions(control, kDriverFamily, defaultIndex);
}

void ControlFillLegacyGroupOptions(SETUP_CONTROL_RECORD& control, UINTN defaultIndex) {
  control.PrivateOptions.emplace();
  if (!gCurrentLegacyGroup) return;
  const std::vector<LEGACY_DEVICE_ROW>& devices = gCurrentLegacyGroup->Devices;
  for (UINTN i = 0; i < devices.size(); ++i)
    AddChoice(control, devices[i].Name, devices[i].BbsIndex, i == defaultIndex);
  AddChoice(control, GetHiiString(kStrDisabled), gDisabledOrderMarker);
  if (control.Kind == CONTROL_KIND_ONE_OF)
    control.Offset += gCurrentLegacyGroup->GroupOffset + LegacyGroup::kHeaderSize;
}
