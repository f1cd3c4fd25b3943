#include "engine/boot/special_controls.h"

#include "base/text.h"
#include "engine/boot/boot_flow.h"
#include "engine/boot/boot_launch.h"
#include "engine/boot/boot_menu.h"
#include "engine/core/forms/callbacks.h"
#include "engine/core/forms/questions.h"
#include "engine/core/options/driver_health.h"
#include "engine/core/options/legacy_order.h"
#include "engine/core/upper_layers.h"
#include "engine/core/variables/save.h"
#include "engine/text/application/exit_actions.h"
#include "engine/text/application/layout.h"
#include "engine/text/dialogs/message_box.h"
#include "engine/text/screen/screen.h"
#include "engine/text/security/hdd_security_page.h"

namespace {

bool HasKind(const SETUP_SPECIAL_CONTROL_RECORD& special, SPECIAL_CONTROL_KIND kind) {
  return (special.Flags & kSpecialHasKind) && special.Kind == kind;
}

// Settings that need a reset must not meet an operating system before it.
bool Launch(const SETUP_SPECIAL_CONTROL_RECORD& special, UINT16 key) {
  const bool bootEntry = HasKind(special, SPECIAL_CONTROL_BOOT);
  if (gResetPending) {
    gTuiRedraw.Leave = SetupSaveAndReset();
    return true;
  }
  if (gPostFlowFlags.KeepWaiting) return bootEntry;

  auto screen = ScreenSave();
  gTuiRedraw.Redraw = true;
  BootClearConsole();
  const EFI_STATUS status = bootEntry ? BootMenuLaunchEntry(key) : SpecialControlLaunchFile(special);
  TuiLayoutApplyColumns();
  if (bootEntry || !EFI_ERROR(status)) return true;
  ScreenRestore(std::move(screen));
  TuiMessageBoxRun(MSG_SECURE_BOOT_SHELL, MessageBoxType::Ok);
  return false;
}

}  // namespace

EFI_STATUS SpecialControlLaunchFile(const SETUP_SPECIAL_CONTROL_RECORD& special) {
  EFI_STATUS status = EFI_UNSUPPORTED;
  if (special.Flags & kSpecialLaunchFirmwareFile) status = BootLaunchFirmwareFile(special.VendorGuid);
  if (EFI_ERROR(status) && (special.Flags & kSpecialLaunchPath))
    status = BootLaunchPathList(WideTextIn(BytesOf(special.Paths)));
  return status;
}

void SpecialControlPreparePage(SETUP_CONTROL_RECORD& control, const SETUP_SPECIAL_CONTROL_RECORD& special, UINT16 key) {
  switch (special.Flags & kSpecialHasKind ? special.Kind : SPECIAL_CONTROL_NONE) {
    case SPECIAL_CONTROL_DRIVER_ENTRY: return Ignore(ControlNotifyChanged(control.Handle, control.QuestionId, key));
    case SPECIAL_CONTROL_LEGACY_GROUP: BootOptionSelectLegacyGroup(key); return LegacyGroupPublishSize();
    case SPECIAL_CONTROL_HDD_SECURITY: return HddSecuritySelectDrive(key);
    case SPECIAL_CONTROL_HEALTH_DRIVERS: return Ignore(DriverHealthRefreshList(key));
    case SPECIAL_CONTROL_HEALTH_CONTROLLERS: return DriverHealthRunAction(control, key);
    default: return;
  }
}

bool SpecialControlRunAction(SETUP_CONTROL_RECORD& control) {
  const SETUP_SPECIAL_CONTROL_RECORD* special = nullptr;
  const UINT16 key = ControlGetSpecialKey(control, &special);
  if (key == kNoSpecialKey || !special) return false;
  if (HasKind(*special, SPECIAL_CONTROL_EXIT_ACTION)) {
    TuiExitActionRun(static_cast<EXIT_ACTION>(key));
    return true;
  }
  const bool namesFile =
      !(special->Flags & kSpecialHasKind) && (special->Flags & (kSpecialLaunchFirmwareFile | kSpecialLaunchPath));
  if (namesFile || HasKind(*special, SPECIAL_CONTROL_BOOT)) return Launch(*special, key);
  SpecialControlPreparePage(control, *special, key);
  return false;
}
