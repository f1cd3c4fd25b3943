#include "engine/text/security/hdd_devices.h"

#include <algorithm>

#include "base/device_path.h"
#include "base/protocols.h"
#include "base/text.h"
#include "engine/core/hii_strings.h"
#include "platform/uefi/files.h"
#include "resources/strings.h"

namespace {

constexpr UINTN kDisplayNameSize = 60;
// The engine's texts hold room for the names of the first drives: filling in a text costs the boot a small part of what
// adding one to texts in every language does.
constexpr EFI_STRING_ID kNameRoom[] = {kStrDriveNameRoom1, kStrDriveNameRoom2, kStrDriveNameRoom3, kStrDriveNameRoom4,
                                       kStrDriveNameRoom5, kStrDriveNameRoom6, kStrDriveNameRoom7, kStrDriveNameRoom8};
UINTN gNamesWritten;

// Two plain variables, because every drive's interface is given their addresses.
HDD_SECURITY_DEVICE* gHddDevices;
UINTN gHddDeviceCount;

std::span<HDD_SECURITY_DEVICE> Devices() { return {gHddDevices, gHddDeviceCount}; }

class TypedPassword {
 public:
  explicit TypedPassword(std::u16string_view text) {
    std::ranges::transform(text.substr(0, kHddPasswordLength), Ascii.begin(),
                           [](CHAR16 character) { return static_cast<char>(ToUpper(character)); });
  }
  ~TypedPassword() { Wipe(MutableBytesOf(Ascii)); }

  HddPassword Ascii{};
};

std::u16string HddSecurityGetModelName(const HDD_SECURITY_PROTOCOL& drive) {
  std::string model = AsciiTextIn(BytesOf(drive.Model));
  model.erase(model.find_last_not_of(' ') + 1);
  return Widen(model);
}

std::u16string DisplayName(HddBusKind bus, EFI_DISK_INFO_PROTOCOL* diskInfo, std::u16string_view model, UINTN number) {
  if (bus == HddBusKind::NamedByModel) return std::u16string(model);
  UINT32 channel = 0;
  UINT32 device = 0;
  if (diskInfo && !EFI_ERROR(diskInfo->WhichIde(diskInfo, &channel, &device))) {
    return FormatWideStringSized(kDisplayNameSize, u"P%d:%s", channel, model);
  }
  return FormatWideStringSized(kDisplayNameSize, u"%s%d:%s", GetHiiString(kStrHdd), number, model);
}

UINT16 HddEngineString(std::u16string_view text) {
  const EFI_STRING_ID room = gNamesWritten < std::size(kNameRoom) ? kNameRoom[gNamesWritten] : 0;
  const UINT16 id = HiiSetStringEveryLanguageLater(gSetupHiiHandle, room, text);
  if (room != 0 && id == room) ++gNamesWritten;
  return id == kNoString ? 0 : id;
}

bool Describe(EFI_HANDLE handle, UINTN number, HDD_SECURITY_DEVICE& drive) {
  auto* interface = HandleProtocol<HDD_SECURITY_PROTOCOL>(handle);
  if (!interface) return false;
  interface->DeviceCount = &gHddDeviceCount;
  interface->Devices = &gHddDevices;
  const bool needsDiskInfo = interface->BusKind == HddBusKind::WithDiskInfo;
  auto* diskInfo = needsDiskInfo ? HandleProtocol<EFI_DISK_INFO_PROTOCOL>(handle) : nullptr;
  if ((needsDiskInfo && !diskInfo) || !DevicePath::OfHandle(handle).Find(HARDWARE_DEVICE_PATH, HW_PCI_DP)) return false;

  drive.Interface = interface;
  const std::optional<UINT16> status = drive.Status();
  if (!status) return false;
  drive.Locked = *status & kHddLocked;
  drive.Package = gSetupHiiHandle;
  drive.Handle = handle;
  const std::u16string model = HddSecurityGetModelName(*interface);
  const std::u16string shown = DisplayName(interface->BusKind, diskInfo, model, number);
  drive.ModelId = HddEngineString(model);
  // Adding a text in every language costs the boot that finds the drive several milliseconds, so a drive that is shown
  // by its model alone keeps one string for both.
  drive.DisplayId = shown == model ? drive.ModelId : HddEngineString(shown);
  return true;
}

}  // namespace

std::optional<UINT16> HDD_SECURITY_DEVICE::Status() const {
  UINT16 status = 0;
  if (EFI_ERROR(Interface->ReturnSecurityStatus(Interface, &status))) return std::nullopt;
  return status;
}

std::span<HDD_SECURITY_DEVICE> HddSecurityBuildDeviceList() {
  const PoolArray<EFI_HANDLE> handles = LocateHandles<HDD_SECURITY_PROTOCOL>();
  const std::span<HDD_SECURITY_DEVICE> known = Devices();
  if (std::ranges::equal(handles, known, {}, {}, &HDD_SECURITY_DEVICE::Handle)) return known;

  auto drives = PoolArray<HDD_SECURITY_DEVICE>::Allocate(handles.size());
  UINTN count = 0;
  for (EFI_HANDLE handle : handles.Span().first(drives.size())) {
    if (const auto old = std::ranges::find(known, handle, &HDD_SECURITY_DEVICE::Handle); old != known.end()) {
      drives[count++] = *old;
    } else if (Describe(handle, count, drives[count])) {
      ++count;
    }
  }
  HddForgetPasswords();
  FreePoolAndClear(gHddDevices);
  if (count != 0) gHddDevices = drives.Release();
  gHddDeviceCount = count;
  return Devices();
}

HDD_SECURITY_DEVICE* HddSecurityGetDevice(UINTN index) {
  return index < gHddDeviceCount ? &gHddDevices[index] : nullptr;
}

EFI_STATUS HddUnlockWithPassword(std::u16string_view text, HDD_SECURITY_DEVICE& drive, HddPasswordKind kind) {
  const TypedPassword password(text);
  if (EFI_ERROR(drive.Interface->SecurityUnlockPassword(drive.Interface, kind, password.Ascii.data()))) {
    return EFI_ACCESS_DENIED;
  }
  drive.LastPassword = password.Ascii;
  drive.Locked = false;
  if (kind == HddPasswordKind::Master) drive.MasterUnlock = true;
  return EFI_SUCCESS;
}

EFI_STATUS HddPasswordSetOrDisable(HDD_SECURITY_DEVICE& drive, std::u16string_view text, HddPasswordKind kind) {
  if (drive.Status().value_or(kHddLocked) & kHddLocked) return EFI_ACCESS_DENIED;
  HDD_SECURITY_PROTOCOL* interface = drive.Interface;
  if (text.empty()) return interface->SecurityDisablePassword(interface, kind, drive.LastPassword.data());
  return interface->SecuritySetPassword(interface, kind, TypedPassword(text).Ascii.data(), 0);
}

void HddForgetPasswords() {
  for (HDD_SECURITY_DEVICE& drive : Devices()) Wipe(MutableBytesOf(drive.LastPassword));
}
