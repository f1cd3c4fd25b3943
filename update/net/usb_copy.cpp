#include "update/net/usb_copy.h"

#include <algorithm>

#include "base/device_path.h"
#include "base/protocols.h"
#include "base/status_codes.h"
#include "platform/uefi/files.h"

namespace {

bool IsUsbDrive(EFI_HANDLE handle) {
  const DevicePath path = DevicePath::OfHandle(handle);
  const std::vector<DevicePathNode> nodes = path.Nodes();
  return nodes.size() >= 3 && nodes[0].Is(ACPI_DEVICE_PATH, ACPI_DP) && nodes[1].Is(HARDWARE_DEVICE_PATH, HW_PCI_DP) &&
         nodes[2].Is(MESSAGING_DEVICE_PATH, MSG_USB_DP);
}

EFI_STATUS ReplaceFile(EFI_FILE_PROTOCOL* root, const std::u16string& path, Bytes contents) {
  constexpr UINT64 kReadWrite = EFI_FILE_MODE_READ | EFI_FILE_MODE_WRITE;
  EFI_FILE_PROTOCOL* file = nullptr;
  // Writing over a longer file would leave its tail.
  if (!EFI_ERROR(root->Open(root, &file, path.c_str(), kReadWrite, 0)) && file->Delete(file) != EFI_SUCCESS) {
    return EFI_ACCESS_DENIED;
  }
  RETURN_IF_ERROR(root->Open(root, &file, path.c_str(), kReadWrite | EFI_FILE_MODE_CREATE, 0));
  UINTN size = contents.size();
  const EFI_STATUS status = file->Write(file, &size, contents.data());
  if (!EFI_ERROR(status) && size == contents.size()) return file->Close(file);
  Ignore(file->Delete(file));
  return EFI_ERROR(status) ? status : EFI_VOLUME_FULL;
}

}  // namespace

bool IsPlainCapsuleName(std::u16string_view name) {
  return (name.ends_with(u".cap") || name.ends_with(u".CAP")) && name.find_first_of(u"\\/:*?\"<>|") == name.npos &&
         std::ranges::all_of(name, [](CHAR16 c) { return c >= u' ' && c <= u'~'; });
}

void CopyFileToUSB(std::u16string_view name, Bytes contents) {
  const std::u16string path = std::u16string(u"\\").append(name);
  for (EFI_HANDLE handle : LocateHandles<EFI_SIMPLE_FILE_SYSTEM_PROTOCOL>()) {
    auto* volume = HandleProtocol<EFI_SIMPLE_FILE_SYSTEM_PROTOCOL>(handle);
    EFI_FILE_PROTOCOL* root = nullptr;
    if (volume == nullptr || !IsUsbDrive(handle) || EFI_ERROR(volume->OpenVolume(volume, &root))) continue;
    ReportDebugMessage(u"CopyFileToUSB = %r", ReplaceFile(root, path, contents));
    Ignore(root->Close(root));
  }
}
