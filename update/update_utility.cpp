#include "gui/pages/update_utility.h"

#include "base/hob_list.h"
#include "base/variables.h"
#include "engine/boot/boot_flow.h"
#include "resources/images.h"
#include "resources/strings.h"
#include "update/firmware_update.h"
#include "update/internet_page.h"
#include "update/tool_page.h"
#include "update/update_dialog.h"

namespace {

void ShowUpdateMethodPage() {
  UpdateChoiceShow(kStrUpdateMethodTitle, kStrUpdateAskMethod,
                   {
                       {kStrUpdateViaStorage, kImageOptionStorage, UpdateToolPageFocusDrives},
                       {kStrUpdateViaInternet, kImageOptionInternet, EnterInternetUpdate},
                   },
                   false);
}

}  // namespace

void UpdateUtilityMain() {
  UpdateToolPageOpen();
  const EFI_BOOT_MODE mode = GetBootMode();
  if (mode == BOOT_ON_FLASH_UPDATE) {
    UpdateFromCapsule();
  } else if (mode != BOOT_IN_RECOVERY_MODE) {
    ShowUpdateMethodPage();
  }
  // A request that stays opens the utility once more, which the user can leave.
  Ignore(WriteVariable(kUpdateRequestName, kUpdateRequestGuid, kStoredBoot, BytesOf(UINT8{0})));
}

void UpdateUtilityActionHandler() { UpdateUtilityMain(); }
