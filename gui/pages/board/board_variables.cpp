/*
 * Finds the board's variables in the setup cache and returns typed pointers into the cached bytes,
 * so writing through one changes the cache.
 */
#include "gui/pages/board/board_variables.h"

#include "engine/boot/setup_access.h"

namespace {

template <typename Record>
Record* Cached(std::u16string_view name, const EFI_GUID& guid) {
  // The bytes may start at any address, so the record must not need alignment.
  static_assert(alignof(Record) == 1);
  const std::span<UINT8> value = SetupAccessFindVariable(name, guid);
  // Longer values pass too.
  return value.size() >= sizeof(Record) ? reinterpret_cast<Record*>(value.data()) : nullptr;
}

}  // namespace

BOARD_SETUP_DATA* CachedBoardSetup() { return Cached<BOARD_SETUP_DATA>(kBoardSetupName, kBoardSetupGuid); }
FAN_SETTINGS_DATA* CachedFanSettings() { return Cached<FAN_SETTINGS_DATA>(kFanSettingsName, kBoardSetupGuid); }
FAN_PRESETS_DATA* CachedFanPresets() { return Cached<FAN_PRESETS_DATA>(kFanPresetsName, kBoardSetupGuid); }
TUNING_SWITCHES* CachedTuningSwitches() { return Cached<TUNING_SWITCHES>(kTuningName, kTuningGuid); }
