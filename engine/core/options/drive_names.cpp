#include "engine/core/options/drive_names.h"

#include <algorithm>

#include "base/format.h"
#include "base/protocols.h"
#include "engine/core/console_strings.h"
#include "engine/core/options/boot_options.h"
#include "engine/core/options/boot_paths.h"
#include "engine/core/options/component_names.h"
#include "platform/uefi/files.h"
#include "platform/uefi/pci.h"
#include "resources/strings.h"

namespace {

constexpr UINTN kModelLength = 99;
constexpr UINT32 kM2Port = 4;

bool LeadsToDisk(const DevicePathNode& node) {
  return node.Is(MESSAGING_DEVICE_PATH, MSG_ATAPI_DP) || node.Is(MESSAGING_DEVICE_PATH, MSG_USB_DP) ||
         node.Is(MESSAGING_DEVICE_PATH, MSG_SATA_DP) || node.Is(MESSAGING_DEVICE_PATH, MSG_NVME_NAMESPACE_DP) ||
         node.Is(BBS_DEVICE_PATH, BBS_OPTION_ROM_DISK_DP);
}

DevicePath Parent(const DevicePath& path) {
  const std::vector<DevicePathNode> nodes = path.Nodes();
  DevicePath parent;
  for (UINTN i = 0; i + 1 < nodes.size(); ++i) parent.Append(nodes[i]);
  return parent;
}

bool IsPartition(EFI_HANDLE handle) {
  const auto* blocks = HandleProtocol<EFI_BLOCK_IO_PROTOCOL>(handle);
  return blocks && blocks->Media->LogicalPartition;
}

std::u16string DiskControllerName(EFI_HANDLE disk) {
  std::u16string name = GetControllerDisplayName(disk);
  for (DevicePath path = Parent(DevicePath::OfHandle(disk)); name.empty() && !path.Empty(); path = Parent(path)) {
    if (EFI_HANDLE controller = LocateDevice(path, EFI_DEVICE_PATH_PROTOCOL::kGuid)) {
      name = GetControllerDisplayName(controller, disk);
    }
  }
  return WithoutTrailingSpaces(name.substr(0, kModelLength));
}

// The device id in the upper half, the vendor id in the lower.
UINT32 PciIdentifier(const DevicePath& device) {
  auto* pci = HandleProtocol<EFI_PCI_IO_PROTOCOL>(LocateDevice(device, EFI_PCI_IO_PROTOCOL::kGuid));
  UINT32 identifier = 0;
  if (!pci || EFI_ERROR(pci->ConfigRead(pci, EfiPciWidthUint32, 0, 1, &identifier))) return 0;
  return identifier;
}

// How this board's SATA channels are wired to the ports printed on it.
std::optional<UINT32> SataPort(PCI_NODE_DATA controller, UINT32 identifier, UINT32 channel) {
  constexpr UINT32 kChipsets[] = {0x43B51022, 0x43B61022, 0x43B71022, 0x43B81022, 0x43C81022};
  constexpr UINT32 kChipsetPorts[] = {0, 1, 4, 5, 2, 3, 6, 7};
  const auto at = [controller](UINT8 device, UINT8 function) {
    return controller.Device == device && controller.Function == function;
  };
  if (at(0, 1) && std::ranges::count(kChipsets, identifier) != 0 && channel < std::size(kChipsetPorts)) {
    return kChipsetPorts[channel];
  }
  const bool inProcessor = identifier >> 16 == 0x7901 || identifier >> 16 == 0x7904;
  if (at(17, 0) || (at(0, 0) && inProcessor)) return channel == 1 ? kM2Port : channel;
  if (at(0, 2) && inProcessor) return channel == 3 ? kM2Port : channel;
  return std::nullopt;
}

std::optional<UINT32> IdePort(PCI_NODE_DATA controller, UINT32 channel, UINT32 device) {
  constexpr UINT8 kSecondController = 5;
  constexpr UINT32 kPorts = 6;
  const UINT32 port = 2 * (device + (controller.Function == kSecondController ? 2 : 0)) + channel;
  return port < kPorts ? std::optional(port) : std::nullopt;
}

std::optional<UINT32> DrivePortNumber(EFI_HANDLE disk) {
  const DevicePath path = DevicePath::OfHandle(disk);
  std::optional<PCI_NODE_DATA> controller;
  std::optional<UINT8> bus;
  for (const DevicePathNode& node : path.Nodes()) {
    if (node.Is(HARDWARE_DEVICE_PATH, HW_PCI_DP)) controller = ReadAt<PCI_NODE_DATA>(node.Data, 0);
    if (node.Type == MESSAGING_DEVICE_PATH) bus = node.SubType;
  }
  auto* info = HandleProtocol<EFI_DISK_INFO_PROTOCOL>(disk);
  UINT32 channel = 0;
  UINT32 device = 0;
  if (!controller || !bus || bus == MSG_NVME_NAMESPACE_DP || !info ||
      EFI_ERROR(info->WhichIde(info, &channel, &device))) {
    return std::nullopt;
  }
  return bus == MSG_ATAPI_DP ? IdePort(*controller, channel, device)
                             : SataPort(*controller, PciIdentifier(path), channel);
}

std::u16string BootOptionDecorateName(const DevicePath& shortPath, const std::u16string& description) {
  const auto path = HardDrivePathExpand(shortPath);
  if (!path) return description;
  if (!LocateDevice(*path, EFI_SIMPLE_FILE_SYSTEM_PROTOCOL::kGuid))
    return description + GetPostBoxString(kStrDriveNotPresent);
  EFI_HANDLE partition = LocateDevice(*path, EFI_BLOCK_IO_PROTOCOL::kGuid);
  EFI_HANDLE disk = DiskHandleFromPartition(partition);
  if (disk == partition) return description;

  const std::u16string model = DiskControllerName(disk);
  const auto port = DrivePortNumber(disk);
  if (!port) return model.empty() ? description : FormatWideString(u"%s (%s)", description, model);
  if (port == kM2Port) return FormatWideString(u"%s (M.2: %s)", description, model);
  return FormatWideString(u"%s (SATA6G_%d: %s)", description, *port + 1, model);
}

}  // namespace

std::u16string WithoutTrailingSpaces(std::u16string_view text) {
  return std::u16string(text.substr(0, text.find_last_not_of(u' ') + 1));
}

std::u16string DevicePathSizeText(const DevicePath& path) {
  constexpr UINT32 kUnknownBlockSize = 0xFFFF;
  if (std::ranges::none_of(path.Nodes(), LeadsToDisk)) return {};
  EFI_HANDLE disk = DiskHandleFromPartition(LocateDevice(path, EFI_BLOCK_IO_PROTOCOL::kGuid));
  const auto* blocks = HandleProtocol<EFI_BLOCK_IO_PROTOCOL>(disk);
  if (!blocks || !blocks->Media->MediaPresent || blocks->Media->BlockSize == kUnknownBlockSize) return {};
  return FormatWideString(u" (%dMB) ", blocks->Media->BlockSize * (blocks->Media->LastBlock + 1) >> 20);
}

void BootOptionDecorateAll() {
  for (BOOT_OPTION_RECORD& option : gBootOptions) {
    option.Description = BootOptionDecorateName(option.Path, option.Description);
  }
}

EFI_HANDLE DiskHandleFromPartition(EFI_HANDLE partition) {
  if (!IsPartition(partition)) return partition;
  for (DevicePath path = Parent(DevicePath::OfHandle(partition)); !path.Empty(); path = Parent(path)) {
    EFI_HANDLE holder = LocateDevice(path, EFI_BLOCK_IO_PROTOCOL::kGuid);
    if (holder && !IsPartition(holder)) return holder;
  }
  return partition;
}
