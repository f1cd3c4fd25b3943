// The board's steps during POST, around a boot and before a reset.
#include "base/protocols.h"
#include "base/text.h"
#include "base/variables.h"
#include "engine/boot/board_hooks.h"
#include "engine/boot/boot_flow.h"
#include "engine/boot/boot_launch.h"
#include "engine/core/options/boot_paths.h"
#include "engine/core/options/legacy_devices.h"
#include "engine/core/variables/board_setup.h"
#include "platform/runtime/processor.h"
#include "platform/uefi/acpi.h"
#include "platform/uefi/board_hooks.h"
#include "platform/uefi/console.h"
#include "platform/uefi/files.h"

namespace {

constexpr UINTN kRsdpSize = 36;

Event gConsoleInWatch;
void* gLegacyRsdp;

// While it lives, the option-ROM area below 1 MiB is writable memory.
class FixedMtrrsOpen {
 public:
  FixedMtrrsOpen() {
    mRanges.fill(kWritableDram);
    Swap();
  }
  ~FixedMtrrsOpen() { Swap(); }

 private:
  static constexpr UINT32 kSystemConfiguration = 0xC0010010;
  static constexpr UINT64 kFixedDramEnableAndModify = 3 << 18;
  static constexpr UINT32 kRangeRegisters[] = {0x26E, 0x26F, 0x26C, 0x26D};
  static constexpr UINT64 kWritableDram = 0x1818181818181818;

  void Swap() {
    const UINT64 configuration = MsrRead(kSystemConfiguration);
    MsrWrite(kSystemConfiguration, configuration | kFixedDramEnableAndModify);
    for (UINTN i = 0; i < mRanges.size(); ++i) {
      MsrWrite(kRangeRegisters[i], std::exchange(mRanges[i], MsrRead(kRangeRegisters[i])));
    }
    MsrWrite(kSystemConfiguration, configuration);
  }

  std::array<UINT64, std::size(kRangeRegisters)> mRanges;
};

bool FixedDiskHasFile(EFI_HANDLE volume, const std::u16string& path) {
  const auto* blocks = HandleProtocol<EFI_BLOCK_IO_PROTOCOL>(volume);
  auto* files = HandleProtocol<EFI_SIMPLE_FILE_SYSTEM_PROTOCOL>(volume);
  EFI_FILE_PROTOCOL* root = nullptr;
  if (!files || !blocks || blocks->Media->RemovableMedia || EFI_ERROR(files->OpenVolume(files, &root))) return false;
  EFI_FILE_PROTOCOL* file = nullptr;
  const bool found = !EFI_ERROR(root->Open(root, &file, path.c_str(), EFI_FILE_MODE_READ, 0));
  if (found) Ignore(file->Close(file));
  Ignore(root->Close(root));
  return found;
}

void SignalConsoleReady() {
  if (!gSystemTable->ConIn) return;
  SignalEventGroup(gConsoleReadyEventGroupGuid);
  gConsoleInWatch.Close();
}

}  // namespace

void BoardResetRequestCheck() {
  auto* request = LocateProtocol<BOARD_RESET_REQUEST_PROTOCOL>();
  if (!request || !std::exchange(request->Pending, false)) return;
  gRuntimeServices->ResetSystem(static_cast<EFI_RESET_TYPE>(request->ResetType), EFI_SUCCESS, 0, nullptr);
}

void BoardConsoleReadySignal() {
  if (!gSystemTable->ConIn)
    Ignore(gConsoleInWatch.WatchProtocol(EFI_SIMPLE_TEXT_INPUT_PROTOCOL::kGuid, SignalConsoleReady));
  SignalConsoleReady();
}

void BoardHotKeyNotify() {
  if (auto* hotKeys = LocateProtocol<BOARD_HOT_KEY_PROTOCOL>()) Ignore(hotKeys->Poll(hotKeys, 0));
}

void BoardLegacyTablePublish() {
  constexpr UINTN kAlignment = 16;
  constexpr UINTN kSmbiosEntryPointSize = 31;
  constexpr char kFirmwareMark[] = "IFE$";
  const void* rsdp = FindConfigurationTable(EFI_ACPI_20_TABLE_GUID);
  if (!rsdp) rsdp = FindConfigurationTable(EFI_ACPI_10_TABLE_GUID);
  const auto* tables = LocateProtocol<BOARD_LEGACY_TABLE_PROTOCOL>();
  if (!rsdp || !tables || ReadVariableToPool(u"Exitflag", BOARD_LEGACY_TABLE_PROTOCOL::kGuid)) return;

  if (EFI_ERROR(tables->Place(rsdp, kAlignment, kRsdpSize, &gLegacyRsdp))) gLegacyRsdp = nullptr;
  Ignore(tables->Place(kFirmwareMark, kAlignment, sizeof(kFirmwareMark), nullptr));
  if (const void* smbios = FindConfigurationTable(SMBIOS_TABLE_GUID)) {
    Ignore(tables->Place(smbios, kAlignment, kSmbiosEntryPointSize, nullptr));
  }
}

void BoardLegacyTableClear() {
  BOARD_SETUP_DATA setup;
  if (!gLegacyRsdp || EFI_ERROR(BoardSetupRead(setup)) || setup.CsmSupport != kCsmEnabled) return;
  const FixedMtrrsOpen writable;
  for (UINTN i = 0; i < kRsdpSize; ++i) MmioWrite<UINT8>(reinterpret_cast<UINT64>(gLegacyRsdp) + i, 0);
}

void BoardPreBootNotify() {
  if (const auto* board = LocateProtocol<BOARD_BOOT_NOTIFY_PROTOCOL>()) board->BeforeBoot();
}

void BoardPostBootNotify() {
  if (const auto* board = LocateProtocol<BOARD_BOOT_NOTIFY_PROTOCOL>()) board->AfterBoot();
}

void BoardOsLoaderLaunch() {
  const auto* board = LocateProtocol<BOARD_OS_LOADER_PROTOCOL>();
  if (!board) return;
  BOARD_OS_LOADER_RECORD loader{};
  board->GetLoader(&loader);
  if (loader.Enabled != 1 || !board->LaunchWanted()) return;

  const std::u16string path = u"EFI\\" + WideTextIn(BytesOf(loader.Directory)) + u"\\Boot\\bootmgfw.efi";
  for (EFI_HANDLE volume : LocateHandles<EFI_SIMPLE_FILE_SYSTEM_PROTOCOL>()) {
    EFI_HANDLE image = nullptr;
    if (!FixedDiskHasFile(volume, path) ||
        EFI_ERROR(LoadBootImage(DevicePath::OfHandle(volume).AppendFile(path), image)))
      continue;
    AnnounceProtocolGuid(gImageStartSignalGuid);
    Ignore(gBootServices->StartImage(image, nullptr, nullptr));
  }
}

// The legacy BIOS moves on to the group's next device each time it is called.
void BoardLegacyBootRetry() {
  const auto current = ReadVariableAs<UINT16>(u"BootCurrent", EFI_GLOBAL_VARIABLE);
  const BOOT_OPTION_RECORD* option = current ? BootOptionFind(*current) : nullptr;
  if (!option || EFI_ERROR(BbsTable().Read())) return;
  for (UINTN device = 1; device < option->Devices.size(); ++device) Ignore(LegacyBoot(option->Path.Get()));
}

void BoardCmosFlagClear() {
  constexpr UINT16 kIndexPort = 0x72;
  constexpr UINT16 kDataPort = 0x73;
  constexpr UINT8 kFlagRegister = 0x84;
  constexpr UINT8 kFlag = 0x02;
  PortWrite8(kIndexPort, kFlagRegister);
  PortWrite8(kDataPort, PortRead8(kDataPort) & ~kFlag);
}

void BoardAtaSettingsPreservationOff() {
  constexpr UINT8 kSetFeatures = 0xEF;
  constexpr UINT8 kDisableSataFeature = 0x90;
  constexpr UINT8 kSettingsPreservation = 6;
  for (EFI_HANDLE handle : LocateHandles<BOARD_ATA_DEVICE_PROTOCOL>()) {
    const auto* bus = HandleProtocol<BOARD_ATA_DEVICE_PROTOCOL>(handle);
    for (BOARD_ATA_DEVICE* device = bus->Devices; device; device = device->Next) {
      BOARD_ATA_COMMAND command{};
      command.Command = kSetFeatures;
      command.Features = kDisableSataFeature;
      command.SectorCount = kSettingsPreservation;
      if (device->PreservesSettings) Ignore(bus->Execute(device, &command));
    }
  }
}
