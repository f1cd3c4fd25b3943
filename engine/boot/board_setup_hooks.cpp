// The board's steps at setup entry, at a save and when defaults are loaded.
#include "base/event.h"
#include "base/protocols.h"
#include "base/variables.h"
#include "engine/boot/board_hooks.h"
#include "engine/boot/setup_access.h"
#include "engine/core/forms/setup_data_image.h"
#include "engine/core/variables/board_setup.h"
#include "engine/core/variables/defaults.h"
#include "engine/core/variables/save.h"
#include "engine/core/variables/variable_cache.h"
#include "platform/uefi/board_hooks.h"

namespace {

Event gSaveWatch;

BOARD_SETUP_DATA* CachedBoardSetup() {
  const std::span<UINT8> cached = SetupAccessFindVariable(kBoardSetupName, kBoardSetupGuid);
  return cached.size() >= sizeof(BOARD_SETUP_DATA) ? reinterpret_cast<BOARD_SETUP_DATA*>(cached.data()) : nullptr;
}

void ChooseCsmAutomatically(BOARD_SETUP_DATA& setup, bool forced) {
  const bool secureBoot = ReadAt<UINT8>(SetupAccessFindVariable(u"SecureBootSetup", SetupFormSetGuid), 0) == 1;
  setup.CsmSupport = secureBoot && !forced ? kCsmDisabled : kCsmEnabled;
  setup.BootDeviceControl = 0;
  setup.NetworkBootPolicy = 5;
  setup.StorageBootPolicy = 5;
  setup.VideoBootPolicy = 2;
  setup.ExpansionBootPolicy = 5;
}

void BoardCsmSaveCallback(UINT8 supportAtEntry, bool forced) {
  BOARD_SETUP_DATA* setup = CachedBoardSetup();
  if (!setup) return;
  if (setup->CsmChoice != 0) {
    setup->CsmSupport = setup->CsmChoice;
  } else {
    ChooseCsmAutomatically(*setup, forced);
  }
  // The default orders were made without the legacy devices that the next boot will find.
  // Should one stay, loading defaults still adds the options that it lacks.
  if (supportAtEntry == kCsmDisabled && setup->CsmSupport == kCsmEnabled) {
    Ignore(DeleteVariable(u"DefaultBootOrder", kDefaultBootOrderGuid));
    Ignore(DeleteVariable(u"DefaultLegacyDevOrder", kDefaultLegacyDevOrderGuid));
  }
}

void CopyTpmSettings(const BOARD_TPM_CONFIG_PROTOCOL& tpm, BOARD_SETUP_DATA& setup) {
  constexpr UINT8 kNoDevice = 0xFF;
  setup.TpmAbsent = setup.TpmSelection != 0 && tpm.Presence == kNoDevice;
  setup.TpmDevice = tpm.Device;
  setup.TpmSupport = tpm.Support;
  setup.TpmHardware = tpm.Hardware;
  setup.TpmEnable = tpm.Enable;
  setup.TpmOperation = tpm.Operation;
  setup.TpmEnabledStatus = tpm.EnabledStatus;
  setup.TpmOwnedStatus = tpm.OwnedStatus;
  setup.TpmError = tpm.Error;
  setup.TpmInterface = tpm.Interface;
  setup.TpmSpecVersion = tpm.SpecVersion;
  setup.TpmDeviceType = tpm.DeviceType;

  const PoolBuffer supported = ReadVariableToPool(u"PCRBitmap", Guid("70FFF0FF-A543-45B9-8BE3-1BDB90412080"));
  for (UINTN bank = 0; bank < std::size(setup.TpmActiveBanks); ++bank) {
    setup.TpmSupportedBanks[bank] = ReadAt<UINT8>(supported, 0) & 1 << bank;
    setup.TpmActiveBanks[bank] = tpm.ActiveBanks & 1 << bank;
  }
  // The other banks' questions store their own bit; the last one's is a checkbox.
  setup.TpmActiveBanks[4] = setup.TpmActiveBanks[4] != 0;
}

}  // namespace

void BoardSetupEntryNotify() {
  if (const auto* board = LocateProtocol<BOARD_OS_LOADER_PROTOCOL>()) board->SetupEntered();
}

void BoardCsmSettingsWatch() {
  // A hook has no one to tell; a flag that stays is deleted again when setup next opens.
  Ignore(DeleteVariable(u"VgaNotFoundFlag", kBoardSetupGuid));
  BOARD_SETUP_DATA setup;
  const UINT8 support = EFI_ERROR(BoardSetupRead(setup)) ? kCsmEnabled : setup.CsmSupport;
  const bool forced = !ReadVariableToPool(u"ForceCsmEnable", kBoardSetupGuid).empty();
  Ignore(gSaveWatch.WatchProtocol(gSaveStartSignalGuid, [support, forced] {
    BoardCsmSaveCallback(support, forced);
    gSaveWatch.Close();
  }));
}

void BoardSaveCounter() {
  constexpr CHAR16 kName[] = u"SetUpdateCountVar";
  constexpr EFI_GUID kGuid = Guid("81C76078-BFDE-4368-9790-570914C01A65");
  const UINT32 saves = ReadVariableAs<UINT32>(kName, kGuid).value_or(0) + 1;
  // The settings are stored by now; a count that could not follow them is no reason to stay in setup.
  Ignore(WriteVariable(kName, kGuid, kStoredRuntime, BytesOf(saves)));
}

void BoardTpmSettingsCopy() {
  const auto* tpm = LocateProtocol<BOARD_TPM_CONFIG_PROTOCOL>();
  const BOARD_SETUP_DATA* cached = CachedBoardSetup();
  if (!tpm || !cached) return;
  BOARD_SETUP_DATA setup = *cached;
  CopyTpmSettings(*tpm, setup);
  // The entry holds the whole record already, so the write needs no memory.
  Ignore(VarCacheWriteField(SETUP_VAR_BOARD, 0, sizeof(setup), &setup));
}
