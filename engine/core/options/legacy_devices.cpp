#include "engine/core/options/legacy_devices.h"

#include "base/format.h"
#include "base/protocols.h"
#include "engine/core/console_strings.h"
#include "engine/core/hii_strings.h"
#include "engine/core/options/drive_names.h"
#include "engine/core/options/legacy_groups.h"
#include "engine/core/options/option_family.h"
#include "platform/runtime/processor.h"
#include "platform/uefi/files.h"
#include "resources/strings.h"

namespace {

constexpr UINTN kNameLength = 50;

// The messaging nodes whose name is a text with one number from the node.
struct NodeName {
  UINT8 SubType;
  EFI_STRING_ID Format;
  UINT8 Offset;
  UINT8 Width;
};
constexpr NodeName kNodeNames[] = {
    {MSG_1394_DP, kStrLegacy1394, 0, 0},
    {MSG_USB_DP, kStrLegacyUsbPort, 0, 1},
    {MSG_I2O_DP, kStrLegacyI2o, 0, 4},
    {MSG_INFINIBAND_DP, kStrLegacyInfiniBand, 36, 8},
    {MSG_VENDOR_DP, kStrLegacyVendor, 0, 0},
    {MSG_IPV4_DP, kStrLegacyIpv4, 8, 2},
    {MSG_IPV6_DP, kStrLegacyIpv6, 32, 2},
    {MSG_UART_DP, kStrLegacyUart, 4, 8},
    {MSG_LOGICAL_UNIT_DP, kStrLegacyLogicalUnit, 0, 1},
    {MSG_SATA_DP, kStrLegacySataPort, 0, 2},
    {MSG_ISCSI_DP, kStrLegacyIscsi, 4, 8},
};

// The table's first row is the floppy drive; the masters and slaves of the IDE channels follow.
bool IsSerialAta(const BbsTable& table, UINT16 index) {
  constexpr UINTN kSataCapabilities = 76;
  constexpr UINT16 kSataSpeeds = 0x6;
  if (index == 0 || (index - 1U) / 2 >= table.Channels.size()) return false;
  const UINT16 capabilities = table.Channels[(index - 1) / 2].Identify[(index - 1) % 2][kSataCapabilities];
  return capabilities != 0xFFFF && (capabilities & kSataSpeeds) != 0;
}

std::u16string AtapiName(Bytes node, bool serial) {
  constexpr EFI_STRING_ID kPositions[] = {kStrPrimaryMaster, kStrPrimarySlave, kStrSecondaryMaster, kStrSecondarySlave};
  const UINTN position = 2 * ReadAt<UINT8>(node, 0) + ReadAt<UINT8>(node, 1);
  if (serial) return FormatWideString(GetHiiString(kStrLegacySata), position);
  return position < std::size(kPositions) ? GetHiiString(kPositions[position]) : u"";
}

std::u16string UsbClassName(UINT8 deviceClass) {
  constexpr UINT8 kPhysical = 5;
  constexpr UINT8 kMassStorage = 8;
  const EFI_STRING_ID format = deviceClass == kMassStorage ? kStrLegacyUsbMassStorage
                               : deviceClass == kPhysical  ? kStrLegacyUsbPhysical
                                                           : kStrLegacyUsbClass;
  return FormatWideString(GetHiiString(format), deviceClass);
}

std::u16string MacAddressText(Bytes node) {
  std::u16string text = FormatWideString(u"%02X", ReadAt<UINT8>(node, 0));
  for (UINTN i = 1; i < 6; ++i) text += FormatWideString(u":%02X", ReadAt<UINT8>(node, i));
  return text;
}

std::u16string MessagingNodeName(const DevicePathNode& node, bool serialAta) {
  const Bytes data = node.Data;
  switch (node.SubType) {
    case MSG_ATAPI_DP: return AtapiName(data, serialAta);
    case MSG_SCSI_DP:
      return FormatWideString(GetHiiString(kStrLegacyScsi), ReadAt<UINT16>(data, 0), ReadAt<UINT16>(data, 2));
    case MSG_FIBRE_CHANNEL_DP:
      return FormatWideString(GetHiiString(kStrLegacyFibreChannel), ReadAt<UINT64>(data, 4), ReadAt<UINT64>(data, 12));
    case MSG_MAC_ADDR_DP: return FormatWideString(GetHiiString(kStrLegacyMac), MacAddressText(data));
    case MSG_USB_CLASS_DP: return UsbClassName(ReadAt<UINT8>(data, 4));
  }
  for (const NodeName& name : kNodeNames) {
    if (name.SubType != node.SubType) continue;
    ByteReader fields(data);
    fields.Skip(name.Offset);
    return FormatWideString(GetHiiString(name.Format), fields.LittleEndian(name.Width));
  }
  return {};
}

std::u16string LegacyDeviceNameFromPath(const DevicePath& path, bool serialAta) {
  std::u16string name = GetPostBoxString(kStrUnknownDevice);
  for (const DevicePathNode& node : path.Nodes()) {
    if (node.Type != MESSAGING_DEVICE_PATH) continue;
    if (auto nodeName = MessagingNodeName(node, serialAta); !nodeName.empty()) name = std::move(nodeName);
  }
  return name;
}

std::u16string TypeName(BbsDeviceType type) {
  switch (type) {
    case BbsDeviceType::Floppy: return GetPostBoxString(kStrLegacyFloppy);
    case BbsDeviceType::HardDisk: return GetPostBoxString(kStrLegacyHardDisk);
    case BbsDeviceType::CdRom: return GetPostBoxString(kStrLegacyCdRom);
    case BbsDeviceType::Usb: return GetPostBoxString(kStrLegacyUsb);
    case BbsDeviceType::EmbeddedNetwork: return GetPostBoxString(kStrLegacyNetwork);
    case BbsDeviceType::Bev: return GetPostBoxString(kStrLegacyBev);
    default: return GetPostBoxString(kStrUnknownDevice);
  }
}

std::u16string Description(const BBS_TABLE& row) {
  const UINT64 address = row.DescriptionSegment * 16 + row.DescriptionOffset;
  std::u16string text;
  while (address != 0 && text.size() < kNameLength) {
    const UINT8 character = MmioRead<UINT8>(address + text.size());
    if (character == 0) break;
    text += character;
  }
  return text;
}

// The disk that the compatibility module made for a drive which only an option ROM knows.
DevicePath OptionRomDiskPath(const BBS_TABLE& row) {
  for (EFI_HANDLE disk : LocateHandles<EFI_BLOCK_IO_PROTOCOL>()) {
    DevicePath path = DevicePath::OfHandle(disk);
    const auto node = path.Find(BBS_DEVICE_PATH, BBS_OPTION_ROM_DISK_DP);
    if (!node) continue;
    const auto drive = ReadAt<BBS_OPTION_ROM_DISK>(node->Data, 0);
    if (drive.Bus == row.Bus && drive.Device == row.Device && drive.Function == row.Function &&
        drive.DriveNumber == row.AssignedDriveNumber) {
      return path;
    }
  }
  return {};
}

// Counts priorities up over the devices of one group after another.
class PriorityAssigner {
 public:
  EFI_STATUS Start() {
    RETURN_IF_ERROR(mTable.Read());
    for (BBS_TABLE& row : mTable.Rows) {
      if (row.BootPriority < BBS_TABLE::kDoNotBoot) row.BootPriority = BBS_TABLE::kUnprioritized;
    }
    return EFI_SUCCESS;
  }

  bool RankFirst(UINT16 index) {
    BBS_TABLE* row = mTable.Row(index);
    if (row) row->BootPriority = mNext++;
    return row;
  }

  // With `onlyUnranked`, devices that the legacy BIOS ranks last or ignores stay so.
  void RankGroups(std::span<const UINT16> order, bool onlyUnranked) {
    const PoolBuffer stored = LegacyOrderReadStored();
    for (const UINT16 number : order) {
      const BOOT_OPTION_RECORD* option = BootOptionFind(number);
      if (!option || !option->IsLegacy()) continue;
      const auto group = LegacyGroup::At(stored, option->GroupOffset);
      if (!group) return;
      ExcludeDisabled(*option, *group);
      for (const UINT16 entry : group->Entries) {
        if (BBS_TABLE* row = LegacyGroup::IsEnabled(entry) ? mTable.Row(entry) : nullptr) Rank(*row, onlyUnranked);
      }
    }
  }

 private:
  void ExcludeDisabled(const BOOT_OPTION_RECORD& option, const LegacyGroup& group) const {
    for (const LEGACY_DEVICE_ROW& device : option.Devices) {
      BBS_TABLE* row = mTable.Row(device.BbsIndex);
      if (row && !group.Enables(device.BbsIndex)) row->BootPriority = BBS_TABLE::kDoNotBoot;
    }
  }

  void Rank(BBS_TABLE& row, bool onlyUnranked) {
    const UINT16 priority = row.BootPriority;
    if (onlyUnranked ? priority == BBS_TABLE::kUnprioritized : priority != 0 && priority != BBS_TABLE::kDoNotBoot) {
      row.BootPriority = mNext++;
    }
  }

  BbsTable mTable;
  UINT16 mNext = 0;
};

}  // namespace

EFI_STATUS BbsTable::Read() {
  auto* bios = LocateProtocol<EFI_LEGACY_BIOS_PROTOCOL>();
  if (!bios) return EFI_NOT_FOUND;
  UINT16 channelCount = 0;
  UINT16 rowCount = 0;
  HDD_INFO* channels = nullptr;
  BBS_TABLE* rows = nullptr;
  RETURN_IF_ERROR(bios->GetBbsInfo(bios, &channelCount, &channels, &rowCount, &rows));
  if (rows) Rows = {rows, rowCount};
  if (channels) Channels = {channels, channelCount};
  return EFI_SUCCESS;
}

DevicePath BbsTable::PathOf(UINTN index) const {
  const BBS_TABLE* row = Row(index);
  return row && row->Handle ? DevicePath::OfHandle(row->Handle) : DevicePath();
}

std::u16string LegacyDeviceName(const BbsTable& table, UINT16 index) {
  const BBS_TABLE* row = table.Row(index);
  if (!row) return GetPostBoxString(kStrUnknownDevice);
  DevicePath path = table.PathOf(index);
  std::u16string name = Description(*row);
  if (name.empty()) name = LegacyDeviceNameFromPath(path, IsSerialAta(table, index)) + u" " + TypeName(row->DeviceType);

  if (path.Empty() && row->DeviceType != BbsDeviceType::CdRom) path = OptionRomDiskPath(*row);
  if (const std::u16string size = DevicePathSizeText(path); !size.empty()) {
    name = FormatWideString(u"%s %s ", WithoutTrailingSpaces(name), size);
  }
  return name.substr(0, kNameLength);
}

EFI_STATUS LegacyBootPrepare(std::span<const UINT16> order) {
  PriorityAssigner priorities;
  RETURN_IF_ERROR(priorities.Start());
  priorities.RankGroups(order, false);
  return EFI_SUCCESS;
}

EFI_STATUS LegacyBootPrepareDevice(const LEGACY_DEVICE_ROW& device) {
  PriorityAssigner priorities;
  RETURN_IF_ERROR(priorities.Start());
  if (!priorities.RankFirst(device.BbsIndex)) return EFI_NOT_FOUND;
  priorities.RankGroups(kBootFamily.StoredOrder(), true);
  return EFI_SUCCESS;
}

EFI_STATUS LegacyBoot(const EFI_DEVICE_PATH_PROTOCOL* device) {
  auto* bios = LocateProtocol<EFI_LEGACY_BIOS_PROTOCOL>();
  return bios ? bios->LegacyBoot(bios, device, 0, nullptr) : EFI_NOT_FOUND;
}
