#include "engine/core/forms/list_controls.h"

#include "base/text.h"
#include "engine/core/forms/callbacks.h"
#include "engine/core/forms/conditions.h"
#include "engine/core/forms/questions.h"
#include "engine/core/forms/setup_database.h"
#include "engine/core/hii_strings.h"
#include "engine/core/options/boot_menu_entries.h"
#include "engine/core/options/boot_options.h"
#include "engine/core/options/driver_health.h"
#include "engine/core/options/option_lists.h"
#include "engine/core/upper_layers.h"
#include "engine/core/variables/variable_cache.h"
#include "resources/strings.h"

namespace {

UINT16 CountInstances(UINT32 tested) {
  if (tested >= gSetupVariableList.size()) return 0;
  if (gSetupVariableList[tested].Name == u"PlatformLangCodes") return 1;
  if (tested == SETUP_VAR_DRIVER_ENTRIES) VarCacheReload(tested);
  return VarCacheReadWord(tested);
}

bool CountsBootOptions(UINT32 tested) {
  return tested == SETUP_VAR_BOOT_OPTION_COUNT || tested == SETUP_VAR_BOOT_MENU_COUNT;
}

bool IsHiddenOption(const SETUP_CONTROL_RECORD& listTemplate, UINT32 tested, size_t n) {
  for (UINT32 editor : {SETUP_VAR_ADD_BOOT_OPTION, SETUP_VAR_DELETE_BOOT_OPTION, SETUP_VAR_ADD_DRIVER_OPTION,
                        SETUP_VAR_DELETE_DRIVER_OPTION}) {
    if (listTemplate.Variable == editor) return false;
  }
  if (tested == SETUP_VAR_BOOT_MENU_COUNT) return !BootMenuGetEntryName(n);
  if (tested == SETUP_VAR_BOOT_OPTION_COUNT) return n < gBootOptions.size() && gBootOptions[n].IsHidden();
  return tested == SETUP_VAR_DRIVER_OPTION_COUNT && n < gDriverOptions.size() && gDriverOptions[n].IsHidden();
}

// Instance k edits the k-th word of its variable.
void FillOptions(SETUP_CONTROL_RECORD& control, SPECIAL_CONTROL_KIND kind, bool first) {
  const UINT16 key = control.InstanceKey;
  control.Offset = key * sizeof(UINT16);
  if (kind == SPECIAL_CONTROL_BOOT && control.Variable == SETUP_VAR_BOOT_ORDER) {
    ControlFillBootOrderOptions(control, key);
  } else if (kind == SPECIAL_CONTROL_DRIVER_ORDER && control.Variable == SETUP_VAR_DRIVER_ORDER) {
    ControlFillDriverOrderOptions(control, key);
  } else if (kind == SPECIAL_CONTROL_LEGACY_GROUP) {
    ControlFillLegacyGroupOptions(control, key);
  } else {
    if (kind == SPECIAL_CONTROL_LANGUAGE && !gLanguageList.empty()) ControlFillLanguageOptions(control);
    return;
  }
  // Only for its VALUE expressions.
  if (!first) ControlEvaluateCondition(control);
}

void TakeDriverEntry(SETUP_CONTROL_RECORD& link) {
  struct [[gnu::packed]] Entry {
    EFI_HII_HANDLE Handle;
    UINT16 Prompt;
    UINT16 Help;
  };
  const PoolBuffer table = VariableReadByIndex(SETUP_VAR_DRIVER_ENTRIES);
  ByteReader reader(table);
  if (link.InstanceKey >= reader.Read<UINT16>()) return;
  reader.Skip(link.InstanceKey * sizeof(Entry));
  const auto entry = reader.Read<Entry>();
  if (reader.Overran()) return;
  link.Handle = entry.Handle;
  link.Prompt = entry.Prompt;
  link.Help = entry.Help;
}

// The page on which the devices of one kind are put in order.
UINT16 LegacyGroupTitle(const BOOT_OPTION_RECORD& group) {
  switch (group.LegacyType()) {
    case BbsDeviceType::Floppy: return kStrFloppyGroup;
    case BbsDeviceType::HardDisk: return group.Description == u"USB" ? kStrUsbGroup : kStrHardDriveGroup;
    case BbsDeviceType::CdRom: return kStrCdRomGroup;
    case BbsDeviceType::Pcmcia: return kStrPcmciaGroup;
    case BbsDeviceType::Usb: return kStrUsbGroup;
    case BbsDeviceType::EmbeddedNetwork: return kStrNetworkGroup;
    case BbsDeviceType::Bev: return kStrBevGroup;
  }
  return kStrUnknownGroup;
}

std::optional<std::u16string> LegacyGroupText(UINT16 key) {
  for (const BOOT_OPTION_RECORD& option : gBootOptions) {
    if (option.IsLegacy() && !option.IsHidden() && key-- == 0) return GetHiiString(LegacyGroupTitle(option));
  }
  return std::nullopt;
}

std::optional<std::u16string> DiskText(UINT16 drive) {
  const UINT16 name = HddSecurityRefreshVariable(drive);
  if (name == 0) return std::nullopt;
  HddSecuritySelectDrive(drive);
  return GetHiiString(name);
}

void LinkToAttachedPage(ListInstance& instance) {
  SETUP_CONTROL_RECORD& link = *instance.Control;
  UINT16 key = link.InstanceKey;
  for (const auto& page : gSetupPageList) {
    if (!page->Handle || !(page->Flags & kPageAttached) || key-- != 0) continue;
    instance.Prompt = GetHiiString(page->Handle, page->Title);
    if (const auto strings = HiiHandleGetFormSetStrings(page->Handle); strings && strings->Help != 0) {
      instance.Help = GetHiiString(page->Handle, strings->Help);
    }
    link.DestinationPage = page->Index;
    page->Parent = gDefaultParentPage = link.Page;
    return;
  }
}

void PageControlSetInstanceText(ListInstance& instance, SPECIAL_CONTROL_KIND kind) {
  const UINT16 key = instance.Control->InstanceKey;
  switch (kind) {
    case SPECIAL_CONTROL_BOOT: instance.Prompt = BootMenuGetEntryName(key); break;
    case SPECIAL_CONTROL_DRIVER_ENTRY: TakeDriverEntry(*instance.Control); break;
    case SPECIAL_CONTROL_LEGACY_GROUP: instance.Prompt = LegacyGroupText(key); break;
    case SPECIAL_CONTROL_HDD_SECURITY: instance.Prompt = DiskText(key); break;
    case SPECIAL_CONTROL_ATTACHED_FORM_SETS: LinkToAttachedPage(instance); break;
    case SPECIAL_CONTROL_HEALTH_DRIVERS: instance.Prompt = DriverHealthFormatDriverLine(key); break;
    case SPECIAL_CONTROL_HEALTH_CONTROLLERS: instance.Prompt = DriverHealthFormatControllerLine(key); break;
    default: break;
  }
}

}  // namespace

std::u16string NumberedPrompt(std::u16string_view prompt, UINTN number) {
  std::u16string text(prompt.empty() ? u" " : prompt);
  for (size_t start = text.find(u'%'); start != text.npos; start = text.find(u'%', start + 1)) {
    const size_t type = text.find_first_not_of(u"0123456789", start + 1);
    constexpr size_t kLongestPlaceholder = 4;  // "%02d"
    const size_t length = type - start + 1;
    if (type == text.npos || length > kLongestPlaceholder) continue;
    if (std::u16string_view(u"duxX").find(text[type]) == text.npos) continue;
    return text.replace(start, length, FormatWideString(text.substr(start, length), number));
  }
  return text;
}

std::vector<ListInstance> PageExpandListControl(const SETUP_CONTROL_RECORD& listTemplate,
                                                const SETUP_SPECIAL_CONTROL_RECORD& special) {
  if (special.Flags & kSpecialNotifyDriver) {
    Ignore(ControlNotifyChanged(listTemplate.Handle, kNoSpecialKey, reinterpret_cast<UINTN>(&special)));
  }
  const UINT32 tested = ControlGetConditionVariable(listTemplate);
  const bool isOneOf = listTemplate.Kind == CONTROL_KIND_ONE_OF;
  const bool editsOrder = isOneOf && (tested == SETUP_VAR_BOOT_OPTION_COUNT || tested == SETUP_VAR_DRIVER_OPTION_COUNT);

  std::vector<ListInstance> instances;
  // Each instance numbers the template's prompt, which a read from a long list of texts would cost again and again.
  std::optional<std::u16string> prompt;
  for (UINT16 n = 0, count = CountInstances(tested); n < count; ++n) {
    if (!isOneOf && CountsBootOptions(tested) && BootMenuSetEntryState(n, BootMenuTest::InCachedOrder)) continue;
    if (IsHiddenOption(listTemplate, tested, n)) continue;

    const UINT16 position = instances.size();
    ListInstance instance{ControlMakeInstance(listTemplate, editsOrder ? position : n)};
    if (isOneOf) {
      if (!prompt) prompt = GetHiiString(listTemplate.Handle, listTemplate.Prompt);
      instance.Prompt = NumberedPrompt(*prompt, position + 1);
      FillOptions(*instance.Control, special.Kind, position == 0);
    } else if (listTemplate.IsRef()) {
      PageControlSetInstanceText(instance, special.Kind);
    }
    instances.push_back(std::move(instance));
  }
  gVarCacheChanged = false;
  return instances;
}
