#include "engine/boot/setup_access.h"
#include "gui/pages/board/oc_profile_page.h"
#include "gui/pages/model/page_show.h"
#include "gui/pages/popups/message_box.h"
#include "gui/toolkit/screen_root.h"
#include "resources/strings.h"

EFI_STATUS EFIAPI SetupAccessLaunchOcProfile(OC_PROFILE_CALLBACK callback) {
  if (!GetScreenRoot()) return EFI_NOT_READY;
  if (!OcProfileFindDrives()) {
    MsgBoxShow({kStrProfileCannotLaunch, kStrProfileNeedsDrive});
    return EFI_LOAD_ERROR;
  }
  PAGE_ITEM_NODE* const page = OcProfilePageBuild(callback);
  PAGE_ITEM_NODE* const previousPage = std::exchange(gCurrentPage, page);
  PAGE_ITEM_NODE* const previousFocus = std::exchange(gFocusDescriptor, page);
  PageRunModal(*page);
  gCurrentPage = previousPage;
  gFocusDescriptor = previousFocus;
  PageShowCurrent();
  return EFI_SUCCESS;
}
