/*
 * Prepares the board data that the pages use, and answers two small queries with a fallback when
 * their source is missing.
 */
#include "gui/pages/board/board_info.h"

#include "base/protocols.h"
#include "gui/pages/board/fan_control.h"
#include "gui/pages/board/storage_list.h"

MEMORY_PROFILE_INFO_PROTOCOL* gMemoryProfileInfo;

void BoardInfoInit() {
  gMemoryProfileInfo = LocateProtocol<MEMORY_PROFILE_INFO_PROTOCOL>();
  FanTableInit();
  StorageListBuild();
}

bool PageTransitionEnabled() {
  const BOARD_SETUP_DATA* setup = CachedBoardSetup();
  // The setting is stored inverted; without it there are no transitions.
  return setup != nullptr && !setup->PageTransitionsOff;
}

PackageType PlatformGetPackageType() {
  auto* platform = LocateProtocol<PLATFORM_INFO_PROTOCOL>();
  UINT8 type = 0;
  if (platform == nullptr || EFI_ERROR(platform->GetItem(platform, platform->kPackageTypeItem, &type))) return {};
  // 0x83 gives generation 3 with the flag set.
  return {.Generation = static_cast<UINT8>(type & 0x0F), .Flag = (type & 0x80) != 0};
}
