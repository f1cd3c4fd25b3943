#include "engine/boot/boot_launch.h"

#include "base/protocols.h"
#include "base/status_codes.h"
#include "base/text.h"
#include "base/variables.h"
#include "engine/boot/boot_flow.h"
#include "engine/core/console_strings.h"
#include "engine/core/hooks.h"
#include "engine/core/options/boot_options.h"
#include "engine/core/options/boot_paths.h"
#include "engine/core/options/driver_health.h"
#include "engine/core/options/legacy_devices.h"
#include "engine/core/upper_layers.h"
#include "engine/text/screen/attributes.h"
#include "engine/text/screen/bgrt.h"
#include "engine/text/screen/post_images.h"
#include "engine/text/screen/post_screen.h"
#include "engine/text/screen/screen.h"
#include "engine/text/security/hdd_security.h"
#include "platform/uefi/board_hooks.h"
#include "platform/uefi/console.h"
#include "platform/uefi/files.h"
#include "platform/uefi/firmware_volume.h"
#include "platform/uefi/status_code.h"
#include "resources/strings.h"

EFI_HANDLE gStartedImageHandle;

namespace {

constexpr UINT32 kReadyToBootCode = 0x03051001;
constexpr UINT32 kLoadErrorCode = 0x03051002;
constexpr UINT32 kBootFailedCode = 0x03051003;

// While it lives, a shell that starts gets a clean text screen in place of the logo.
class ShellWatch {
 public:
  ShellWatch() {
    Ignore(mShell.WatchProtocol(Guid("6302D008-7F9B-4F30-87AC-60C9FEF5DA4E"), [this] { OnShellStart(); }));
    Ignore(mOlderShell.WatchProtocol(Guid("47C7B223-C42A-11D2-8E57-00A0C969723B"), [this] { OnShellStart(); }));
  }

 private:
  void OnShellStart() {
    constexpr UINTN kShellTextMode = 3;
    PostRemoveLogo();
    if (auto* console = gSystemTable->ConOut) {
      Ignore(console->ClearScreen(console));
      Ignore(console->EnableCursor(console, true));
      Ignore(console->SetMode(console, kShellTextMode));
    }
    mShell.Close();
    mOlderShell.Close();
  }

  Event mShell;
  Event mOlderShell;
};

void ShowSecureBootViolation() {
  constexpr UINT32 kAlarmColors = 5;
  constexpr UINT16 kButtons[] = {kStrOk};
  ScreenSetTextMode();
  ScreenClear();
  UINT8 answer = 0;
  Ignore(gPostUi.ShowMessageBoxWithKeys(GetConsoleString(kStrSecureBootViolation).c_str(),
                                        GetConsoleString(kStrSecureBootRefusal).c_str(), nullptr, kAlarmColors,
                                        MessageBoxType::CustomButtons, kButtons, 1, nullptr, 0, &answer, nullptr));
}

EFI_STATUS LoadOrExplain(const DevicePath& path, EFI_HANDLE& image) {
  const EFI_STATUS status = LoadBootImage(path, image);
  if (status == EFI_SECURITY_VIOLATION || status == EFI_ACCESS_DENIED) {
    // In this phase a box gives the screen back when it closes.
    const BootPhase phase = std::exchange(gBootPhase, BootPhase::GraphicalSetup);
    ShowSecureBootViolation();
    gBootPhase = phase;
    BgrtInvalidateLogo();
  }
  return status;
}

// Some drives notice a changed medium only when they are read.
void ReadFirstBlock(EFI_HANDLE device) {
  auto* blocks = HandleProtocol<EFI_BLOCK_IO_PROTOCOL>(device);
  if (!blocks) return;
  if (const PoolBuffer block = PoolBuffer::Allocate(blocks->Media->BlockSize)) {
    Ignore(blocks->ReadBlocks(blocks, blocks->Media->MediaId, 0, block.size(), block.data()));
  }
}

EFI_STATUS LoadDefaultLoader(EFI_HANDLE volume, EFI_HANDLE& image) {
  const DevicePath loader = DevicePath::OfHandle(volume).AppendFile(kRemovableMediaLoader);
  ReadFirstBlock(volume);
  return LoadOrExplain(loader, image);
}

// A path that ends at a whole disk boots the default loader of the first of its partitions that has one.
EFI_STATUS LoadFromDisk(const DevicePath& path, EFI_HANDLE& image) {
  EFI_STATUS status = EFI_NOT_FOUND;
  for (EFI_HANDLE volume : DiskFileSystems(path)) {
    status = LoadDefaultLoader(volume, image);
    if (!EFI_ERROR(status)) break;
  }
  return status;
}

EFI_STATUS LoadFromRemovableMedia(const DevicePath& path, EFI_HANDLE& image) {
  bool namesNoFile = true;
  EFI_HANDLE volume = UsbShortFormFindFileSystem(path);
  if (!volume) volume = LocateDevice(path, EFI_SIMPLE_FILE_SYSTEM_PROTOCOL::kGuid, &namesNoFile);
  if (!volume) return LoadFromDisk(path, image);
  if (!namesNoFile) return EFI_NOT_FOUND;
  return LoadDefaultLoader(volume, image);
}

EFI_STATUS Load(const DevicePath& path, EFI_HANDLE& image) {
  if (!EFI_ERROR(LoadOrExplain(path, image))) return EFI_SUCCESS;
  if (!EFI_ERROR(DriverHealthRepairForPath(path)) && !EFI_ERROR(LoadOrExplain(path, image))) return EFI_SUCCESS;
  return LoadFromRemovableMedia(path, image);
}

void BeforeEfiBoot() {
  HookInvoke(HOOK_BEFORE_EFI_BOOT, PostTimerCancel);
  // The loader continues the logo from the BGRT, whose offsets hold only at the logo's resolution.
  const auto current = GopGetResolution();
  if (current && gLogoScreenWidth != 0 && current != Resolution{gLogoScreenWidth, gLogoScreenHeight}) {
    GopSetClosestMode(gLogoScreenWidth, gLogoScreenHeight);
  }
  AnnounceProtocolGuid(gImageStartSignalGuid);
}

void BeforeLegacyBoot() {
  HookInvoke(HOOK_BEFORE_LEGACY_BOOT);
  BgrtUninstall();
}

EFI_STATUS Start(EFI_HANDLE image, Bytes optionalData) {
  if (auto* console = gSystemTable->ConOut) Ignore(console->EnableCursor(console, false));
  if (auto* loaded = HandleProtocol<EFI_LOADED_IMAGE_PROTOCOL>(image)) {
    loaded->LoadOptions = optionalData.data();
    loaded->LoadOptionsSize = optionalData.size();
  }
  gStartedImageHandle = image;
  BeforeEfiBoot();
  const ShellWatch shell;
  return gBootServices->StartImage(image, nullptr, nullptr);
}

EFI_STATUS LaunchUefi(const DevicePath& path, Bytes optionalData, bool reportErrors) {
  const ApplicationTpl level;
  const auto report = [reportErrors](UINT32 code) {
    if (reportErrors) SendStatusCode(EFI_ERROR_CODE | EFI_ERROR_MAJOR, code);
  };
  EFI_HANDLE image = nullptr;
  if (const EFI_STATUS status = Load(HardDrivePathExpand(path).value_or(path), image); EFI_ERROR(status)) {
    report(kLoadErrorCode);
    return status;
  }
  const EFI_STATUS status = Start(image, optionalData);
  HookInvoke(HOOK_AFTER_EFI_BOOT);
  AnnounceProtocolGuid(gImageReturnedSignalGuid);
  // Whatever the image returned, it leaves no logo behind on the screen.
  GopClearScreen();
  BgrtInvalidateLogo();
  if (EFI_ERROR(status)) {
    report(kBootFailedCode);
    BootClearConsole();
  }
  return status;
}

EFI_STATUS LaunchLegacy(const DevicePath& path) {
  auto mode = EfiConsoleControlScreenText;
  if (gConsoleControl) Ignore(gConsoleControl->GetMode(gConsoleControl, &mode, nullptr, nullptr));
  if (mode != EfiConsoleControlScreenText) {
    ConsoleControlSetMode(EfiConsoleControlScreenText);
    BgrtInvalidateLogo();
  }
  BeforeLegacyBoot();
  const EFI_STATUS status = LegacyBoot(path.Get());
  if (status == EFI_SECURITY_VIOLATION) ShowSecureBootViolation();
  HookInvoke(HOOK_AFTER_LEGACY_BOOT);
  AnnounceProtocolGuid(gImageReturnedSignalGuid);
  return status;
}

EFI_STATUS LaunchFast(bool legacy) {
  std::optional<ShellWatch> shell;
  if (legacy) {
    BeforeLegacyBoot();
  } else {
    BeforeEfiBoot();
    shell.emplace();
  }
  const auto* fastBoot = LocateProtocol<FAST_BOOT_LAUNCH_PROTOCOL>();
  const EFI_STATUS status = fastBoot ? fastBoot->Launch() : EFI_UNSUPPORTED;
  AnnounceProtocolGuid(gImageReturnedSignalGuid);
  return status;
}

// Tries what `complete` makes of the path of each handle with the protocol.
template <typename Protocol, typename Complete>
EFI_STATUS LaunchOnEach(Complete complete) {
  EFI_STATUS status = EFI_UNSUPPORTED;
  for (EFI_HANDLE handle : LocateHandles<Protocol>()) {
    DevicePath path = DevicePath::OfHandle(handle);
    if (path.Empty()) continue;
    complete(path);
    status = BootOptionLaunch(path, {}, false);
    if (!EFI_ERROR(status)) break;
  }
  return status;
}

}  // namespace

void BootClearConsole() {
  if (auto* console = gSystemTable->ConOut) {
    Ignore(console->EnableCursor(console, false));
    Ignore(console->SetAttribute(console, kHighlightAttribute));
    Ignore(console->ClearScreen(console));
  }
  ScreenForgetConsole();
  ScreenMarkAllDirty();
}

EFI_STATUS BootOptionLaunch(const DevicePath& path, Bytes optionalData, bool reportErrors) {
  const BootPhase phase = std::exchange(gBootPhase, BootPhase::Booting);
  SignalEventGroup(EFI_EVENT_GROUP_READY_TO_BOOT);
  SendStatusCode(EFI_PROGRESS_CODE, kReadyToBootCode);
  HddSecurityFreezeAll();

  const bool legacy = path.BeginsWith(BBS_DEVICE_PATH, BBS_BBS_DP);
  if (gBootFlowValue == BootFlowCode::FastBoot) return LaunchFast(legacy);
  ScreenSetSize({kScreenMaxColumns, kScreenMaxRows});
  const EFI_STATUS status = legacy ? LaunchLegacy(path) : LaunchUefi(path, optionalData, reportErrors);
  gBootPhase = phase;
  return status;
}

EFI_STATUS BootOptionLaunchAsCurrent(const BOOT_OPTION_RECORD& option) {
  WriteMarker(u"BootCurrent", EFI_GLOBAL_VARIABLE, kVolatileRuntime, BytesOf(option.Number));
  const EFI_STATUS status = BootOptionLaunch(option.Path, option.OptionalData, true);
  DeleteMarker(u"BootCurrent", EFI_GLOBAL_VARIABLE);
  return status;
}

EFI_STATUS BootOptionBootByNumber(UINT16 number, std::span<const UINT16> order) {
  const BOOT_OPTION_RECORD* option = BootOptionFind(number);
  if (!option) return EFI_NOT_FOUND;
  if (gBootFlowValue != BootFlowCode::FastBoot) {
    Ignore(LegacyBootPrepare(order.empty() ? std::span<const UINT16>(&number, 1) : order));
  }
  return BootOptionLaunchAsCurrent(*option);
}

EFI_STATUS BootLaunchFirmwareFile(const EFI_GUID& file) {
  return LaunchOnEach<EFI_FIRMWARE_VOLUME2_PROTOCOL>([&file](DevicePath& volume) { volume.AppendFirmwareFile(file); });
}

EFI_STATUS BootLaunchFilePath(std::u16string_view path) {
  return LaunchOnEach<EFI_SIMPLE_FILE_SYSTEM_PROTOCOL>([path](DevicePath& volume) { volume.AppendFile(path); });
}

EFI_STATUS BootLaunchPathList(std::u16string_view paths) {
  EFI_STATUS status = EFI_NOT_FOUND;
  for (const std::u16string_view path : Split(paths, u'|')) {
    status = BootLaunchFilePath(path);
    if (!EFI_ERROR(status)) break;
  }
  return status;
}
