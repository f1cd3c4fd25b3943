#include "engine/core/options/boot_paths.h"

#include "base/byte_reader.h"
#include "base/protocols.h"
#include "base/text.h"
#include "engine/core/upper_layers.h"
#include "platform/uefi/files.h"
#include "platform/uefi/usb.h"

namespace {

bool SamePartition(const DevicePathNode& a, const DevicePathNode& b) {
  const auto first = ReadAt<HARDDRIVE_NODE_DATA>(a.Data, 0);
  const auto second = ReadAt<HARDDRIVE_NODE_DATA>(b.Data, 0);
  return a.Is(b.Type, b.SubType) && first.PartitionNumber == second.PartitionNumber &&
         first.SignatureType == second.SignatureType && first.Signature == second.Signature;
}

bool MatchesClass(const EFI_USB_DEVICE_DESCRIPTOR& device, Bytes node) {
  const auto accepts = []<typename T>(T wanted, T actual) { return wanted == actual || wanted == static_cast<T>(~0); };
  ByteReader wanted(node);
  return accepts(wanted.LittleEndian16(), device.IdVendor) && accepts(wanted.LittleEndian16(), device.IdProduct) &&
         accepts(wanted.Byte(), device.DeviceClass) && accepts(wanted.Byte(), device.DeviceSubClass) &&
         accepts(wanted.Byte(), device.DeviceProtocol);
}

std::u16string SerialNumber(EFI_USB_IO_PROTOCOL* usb, const EFI_USB_DEVICE_DESCRIPTOR& device) {
  UINT16* languages = nullptr;
  UINT16 size = 0;
  CHAR16* text = nullptr;
  if (EFI_ERROR(usb->UsbGetSupportedLanguages(usb, &languages, &size)) || size < sizeof(UINT16) ||
      EFI_ERROR(usb->UsbGetStringDescriptor(usb, languages[0], device.StrSerialNumber, &text))) {
    return {};
  }
  return std::u16string(TextOrEmpty(PoolPtr<CHAR16>(text).get()));
}

bool MatchesWwid(EFI_USB_IO_PROTOCOL* usb, const EFI_USB_DEVICE_DESCRIPTOR& device, Bytes node) {
  ByteReader wanted(node);
  wanted.Skip(sizeof(UINT16));  // the interface number
  return wanted.LittleEndian16() == device.IdVendor && wanted.LittleEndian16() == device.IdProduct &&
         WideTextIn(wanted.Rest()) == SerialNumber(usb, device);
}

bool HasRemovableMediaLoader(EFI_HANDLE handle) {
  EFI_HANDLE probe = nullptr;
  if (!HandleProtocol<EFI_SIMPLE_FILE_SYSTEM_PROTOCOL>(handle) ||
      EFI_ERROR(LoadBootImage(DevicePath::OfHandle(handle).AppendFile(kRemovableMediaLoader), probe))) {
    return false;
  }
  Ignore(gBootServices->UnloadImage(probe));
  return true;
}

}  // namespace

EFI_HANDLE LocateDevice(const DevicePath& path, const EFI_GUID& protocol, bool* wholePath) {
  const EFI_DEVICE_PATH_PROTOCOL* rest = path.Get();
  EFI_HANDLE device = nullptr;
  if (EFI_ERROR(gBootServices->LocateDevicePath(&protocol, &rest, &device))) return nullptr;
  if (wholePath) *wholePath = rest->Type == END_DEVICE_PATH_TYPE;
  return device;
}

std::vector<EFI_HANDLE> DiskFileSystems(const DevicePath& path) {
  bool wholePath = false;
  const EFI_HANDLE disk = LocateDevice(path, EFI_BLOCK_IO_PROTOCOL::kGuid, &wholePath);
  if (!disk || !wholePath || HandleProtocol<EFI_BLOCK_IO_PROTOCOL>(disk)->Media->LogicalPartition) return {};
  const DevicePath diskPath = DevicePath::OfHandle(disk);
  std::vector<EFI_HANDLE> volumes;
  for (EFI_HANDLE volume : LocateHandles<EFI_SIMPLE_FILE_SYSTEM_PROTOCOL>()) {
    const DevicePath volumePath = DevicePath::OfHandle(volume);
    if (volumePath != diskPath && volumePath.StartsWith(diskPath)) volumes.push_back(volume);
  }
  return volumes;
}

std::optional<DevicePath> HardDrivePathExpand(const DevicePath& path) {
  if (!path.BeginsWith(MEDIA_DEVICE_PATH, MEDIA_HARDDRIVE_DP)) return std::nullopt;
  const std::vector<DevicePathNode> wanted = path.Nodes();
  for (EFI_HANDLE handle : LocateHandles<EFI_BLOCK_IO_PROTOCOL>()) {
    DevicePath full = DevicePath::OfHandle(handle);
    if (!HandleProtocol<EFI_BLOCK_IO_PROTOCOL>(handle)->Media->LogicalPartition || full.Empty()) continue;
    if (!SamePartition(full.Nodes().back(), wanted.front())) continue;
    for (const DevicePathNode& node : std::span(wanted).subspan(1)) full.Append(node);
    return full;
  }
  return std::nullopt;
}

EFI_HANDLE UsbShortFormFindFileSystem(const DevicePath& path) {
  const bool byClass = path.BeginsWith(MESSAGING_DEVICE_PATH, MSG_USB_CLASS_DP);
  if (!byClass && !path.BeginsWith(MESSAGING_DEVICE_PATH, MSG_USB_WWID_DP)) return nullptr;
  const Bytes wanted = path.Nodes().front().Data;
  for (EFI_HANDLE handle : LocateHandles<EFI_USB_IO_PROTOCOL>()) {
    auto* usb = HandleProtocol<EFI_USB_IO_PROTOCOL>(handle);
    EFI_USB_DEVICE_DESCRIPTOR device{};
    if (EFI_ERROR(usb->UsbGetDeviceDescriptor(usb, &device))) continue;
    if (byClass ? !MatchesClass(device, wanted) : !MatchesWwid(usb, device, wanted)) continue;
    for (const auto& user : ProtocolUsers(handle, EFI_DISK_IO_PROTOCOL::kGuid)) {
      if (HasRemovableMediaLoader(user.ControllerHandle)) return user.ControllerHandle;
    }
  }
  return nullptr;
}

EFI_STATUS LoadBootImage(const DevicePath& path, EFI_HANDLE& image) {
  image = nullptr;
  const EFI_STATUS status = gBootServices->LoadImage(true, gDriverImageHandle, path.Get(), nullptr, 0, &image);
  // An image that secure boot refuses is loaded all the same.
  if (status == EFI_SECURITY_VIOLATION && image) Ignore(gBootServices->UnloadImage(image));
  return status;
}
