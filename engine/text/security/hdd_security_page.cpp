#include "engine/text/security/hdd_security_page.h"

#include <algorithm>

#include "base/variables.h"
#include "engine/core/forms/records.h"
#include "engine/core/hii_strings.h"
#include "engine/core/upper_layers.h"
#include "engine/core/variables/variable_cache.h"
#include "engine/text/dialogs/message_box.h"
#include "engine/text/security/hdd_devices.h"

namespace {

UINTN gHddCurrentIndex;

std::optional<HDD_SECURITY_PAGE_DATA> CachedPage() {
  HDD_SECURITY_PAGE_DATA page{};
  if (CopyBytes(MutableBytesOf(page), VarCacheView(SETUP_VAR_HDD_SECURITY)) == 0) return std::nullopt;
  return page;
}

HddPasswordKind KindOf(const SETUP_CONTROL_RECORD& question) {
  return question.Offset == offsetof(HDD_SECURITY_PAGE_DATA, UserPassword) ? HddPasswordKind::User
                                                                           : HddPasswordKind::Master;
}

}  // namespace

void HddSecurityFillPageState(HDD_SECURITY_PAGE_DATA& page, UINTN index) {
  gHddCurrentIndex = index;
  const HDD_SECURITY_DEVICE* drive = HddSecurityGetDevice(index);
  if (!drive) return;
  if (const auto status = drive->Status()) {
    page.Supported = (*status & kHddSupported) != 0;
    page.Enabled = (*status & kHddEnabled) != 0;
    page.Locked = (*status & kHddLocked) != 0;
    page.Frozen = (*status & kHddFrozen) != 0;
  }
  UINT32 flags = 0;
  if (EFI_ERROR(drive->Interface->ReturnPasswordFlags(drive->Interface, &flags))) return;
  page.UserPasswordSet = (flags & kHddUserPasswordSet) != 0;
  page.MasterPasswordSet = (flags & kHddMasterPasswordSet) != 0;
  page.MasterPasswordOffered = page.Locked || drive->MasterUnlock || !page.UserPasswordSet;
}

void HddSecuritySelectDrive(UINTN index) {
  std::optional<HDD_SECURITY_PAGE_DATA> page = CachedPage();
  if (!page) return;
  HddSecurityFillPageState(*page, index);
  // The page's state lasts for this boot only, and its entry holds the record already.
  Ignore(VarCacheWriteField(SETUP_VAR_HDD_SECURITY, 0, sizeof(*page), &*page));
}

void HddSecurityRefreshPage() {
  HddSecuritySelectDrive(gHddCurrentIndex);
  gTuiRedraw.Redraw = true;
}

std::optional<std::u16string> HddSecurityPageDriveName(const SETUP_PAGE_RECORD& page) {
  const auto forDrive = [](const SETUP_CONTROL_RECORD* control) { return control->Variable == SETUP_VAR_HDD_SECURITY; };
  const HDD_SECURITY_DEVICE* drive = HddSecurityGetDevice(gHddCurrentIndex);
  if (!drive || std::ranges::none_of(page.Controls, forDrive)) return std::nullopt;
  return GetHiiString(drive->DisplayId);
}

UINT16 HddSecurityRefreshVariable(UINTN index) {
  if (auto page = ReadVariableAs<HDD_SECURITY_PAGE_DATA>(kHddSecurityVariableName, kHddSecurityVariableGuid)) {
    HddSecurityFillPageState(*page, index);
    WriteMarker(kHddSecurityVariableName, kHddSecurityVariableGuid, kVolatileBoot, BytesOf(*page));
  }
  const HDD_SECURITY_DEVICE* drive = HddSecurityGetDevice(index);
  return drive ? drive->DisplayId : 0;
}

EFI_STATUS HddPasswordCheck(const SETUP_CONTROL_RECORD& question, std::u16string_view text, bool verify) {
  const std::optional<HDD_SECURITY_PAGE_DATA> page = CachedPage();
  if (!page) return EFI_NOT_FOUND;
  const HddPasswordKind kind = KindOf(question);
  if (!page->Enabled || (kind == HddPasswordKind::Master && !page->MasterPasswordSet)) return EFI_UNSUPPORTED;
  if (!verify) return EFI_SUCCESS;
  HDD_SECURITY_DEVICE* drive = HddSecurityGetDevice(gHddCurrentIndex);
  return drive && !EFI_ERROR(HddUnlockWithPassword(text, *drive, kind)) ? EFI_SUCCESS : EFI_UNSUPPORTED;
}

EFI_STATUS HddPasswordSet(const SETUP_CONTROL_RECORD& question, std::u16string_view text) {
  if (question.Variable != SETUP_VAR_HDD_SECURITY) return EFI_UNSUPPORTED;
  HDD_SECURITY_DEVICE* drive = HddSecurityGetDevice(gHddCurrentIndex);
  if (!drive) TuiMessageBoxRun({.Text = kStrHddNotSupported}, MessageBoxType::Ok);
  return drive && !EFI_ERROR(HddPasswordSetOrDisable(*drive, text, KindOf(question))) ? EFI_SUCCESS : EFI_DEVICE_ERROR;
}
