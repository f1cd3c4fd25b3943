#include "gui/pages/launch.h"

#include "engine/boot/boot_flow.h"
#include "engine/boot/boot_menu.h"
#include "engine/boot/special_controls.h"
#include "engine/core/forms/questions.h"
#include "engine/core/variables/save.h"
#include "engine/text/screen/graphics_screen.h"
#include "gui/pages/exit_actions.h"
#include "gui/pages/model/page_show.h"
#include "gui/pages/model/page_tree.h"
#include "gui/pages/pointer_adapter.h"
#include "gui/pages/popups/message_box.h"
#include "gui/toolkit/screen_surface.h"
#include "gui/toolkit/ui_scale.h"

namespace {

// A link's launch. Nothing may boot past a change that needs a reset.
EFI_STATUS LaunchFromForm(const std::function<EFI_STATUS()>& launch) {
  if (gResetPending) {
    ActionSaveAndReset();
    return EFI_SUCCESS;
  }
  if (gPostFlowFlags.KeepWaiting) return EFI_SUCCESS;
  const EFI_STATUS status = PageLaunch(launch);
  PageTreeRefreshValues(gCurrentPage);
  PageShowCurrent();
  return status;
}

}  // namespace

EFI_STATUS PageLaunch(const std::function<EFI_STATUS()>& launch) {
  ScreenSurfaceSave();
  gPointerAdapter->Suspend();
  const EFI_STATUS status = launch();
  gPointerAdapter->Resume();
  GopSetClosestMode(gScreenWidth, gScreenHeight);
  ScreenSurfaceRestore();
  return status;
}

void PageLaunchBootEntry(UINTN entry) {
  gBootMenuSelection = entry;
  Ignore(PageLaunch([entry] { return BootMenuLaunchEntry(entry); }));
  PageShowCurrent();
}

bool PageSpecialControlActivate(SETUP_CONTROL_RECORD& control) {
  const SETUP_SPECIAL_CONTROL_RECORD* special = nullptr;
  const UINT16 key = ControlGetSpecialKey(control, &special);
  if (key == kNoSpecialKey || !special) return false;

  const SPECIAL_CONTROL_KIND kind = special->Flags & kSpecialHasKind ? special->Kind : SPECIAL_CONTROL_NONE;
  if (kind == SPECIAL_CONTROL_BOOT) {
    Ignore(LaunchFromForm([key] { return BootMenuLaunchEntry(key); }));
    return true;
  }
  if (kind == SPECIAL_CONTROL_EXIT_ACTION) {
    ExitActionRun(key);
    return true;
  }
  if (kind != SPECIAL_CONTROL_NONE) SpecialControlPreparePage(control, *special, key);

  if (!(special->Flags & (kSpecialLaunchFirmwareFile | kSpecialLaunchPath))) return false;
  if (EFI_ERROR(LaunchFromForm([special] { return SpecialControlLaunchFile(*special); }))) {
    MsgBoxConfirm(MSG_SECURE_BOOT_SHELL);
  }
  return true;
}
