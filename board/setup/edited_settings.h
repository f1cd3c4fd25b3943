// The board's settings as the user has them in setup, saved or not. Null while setup is not open.
#pragma once

#include "base/protocols.h"
#include "board/setup/stored_settings.h"
#include "platform/uefi/setup_access.h"

namespace board {

template <typename Record>
Record* Edited(const CHAR16* name, const EFI_GUID& guid) {
  auto* access = LocateProtocol<SETUP_ACCESS_PROTOCOL>();
  void* buffer = nullptr;
  UINTN size = 0;
  if (access == nullptr || EFI_ERROR(access->FindVariable(name, &guid, &buffer, &size))) return nullptr;
  return size >= sizeof(Record) ? static_cast<Record*>(buffer) : nullptr;
}

inline TuningSettings* EditedTuning() { return Edited<TuningSettings>(kTuningName, kTuningGuid); }
inline FAN_SETTINGS_DATA* EditedFans() { return Edited<FAN_SETTINGS_DATA>(kFanSettingsName, kBoardSetupGuid); }

}  // namespace board
