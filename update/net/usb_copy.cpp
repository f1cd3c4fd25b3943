#include "update/net/usb_copy.h"

#include <algorithm>

#include "base/device_path.h"
#include "base/status_codes.h"
#include "gui/pages/board/usb_files.h"

namespace {

bool IsUsbDrive(EFI_HANDLE handle) {
  const DevicePath path = DevicePath::OfHandle(handle);
  const std::vector<DevicePathNode> nodes = path.Nodes();
  return nodes.size() >= 3 && nodes[0].Is(ACPI_DEVICE_PATH, ACPI_DP) && nodes[1].Is(HARDWARE_DEVICE_PATH, HW_PCI_DP) &&
         nodes[2].Is(MESSAGING_DEVICE_PATH, MSG_USB_DP);
}

}  // namespace

bool IsPlainCapsuleName(std::u16string_view name) {
  return (name.ends_with(u".cap") || name.ends_with(u".CAP")) && name.find_first_of(u"\\/:*?\"<>|") == name.npos &&
         std::ranges::all_of(name, [](CHAR16 c) { return c >= u' ' && c <= u'~'; });
}

void CopyFileToUSB(std::u16string_view name, Bytes contents) {
  const USB_DRIVE_LIST drives = UsbDriveListBuild();
  for (const UsbDrive& drive : drives.Volumes) {
    if (!IsUsbDrive(drive.Handle)) continue;
    const bool saved = UsbFileSave(drives, std::u16string(drive.Name).append(name), contents) == UsbSaveResult::Saved;
    ReportDebugMessage(u"CopyFileToUSB = %r", saved ? EFI_SUCCESS : EFI_DEVICE_ERROR);
  }
}
