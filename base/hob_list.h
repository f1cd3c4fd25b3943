#pragma once

#include "base/protocols.h"
#include "platform/uefi/hob.h"

// Null on a platform that hands over no list.
inline const EFI_HOB_HANDOFF_INFO_TABLE* LocateHobList() {
  return FindConfigurationTable<EFI_HOB_HANDOFF_INFO_TABLE>();
}

inline EFI_BOOT_MODE GetBootMode() {
  const auto* handoff = LocateHobList();
  return handoff != nullptr ? handoff->BootMode : BOOT_WITH_FULL_CONFIGURATION;
}
