#include "engine/core/options/device_path_text.h"

#include "base/byte_reader.h"
#include "base/format.h"
#include "base/text.h"

namespace {

constexpr UINTN kMaxLength = 511;

constexpr UINT16 Kind(UINT8 type, UINT8 subType) { return type << 8 | subType; }

std::u16string PartitionText(const HARDDRIVE_NODE_DATA partition) {
  const UINT32 number = partition.PartitionNumber;
  switch (partition.SignatureType) {
    case HARDDRIVE_NODE_DATA::kMbrSignature:
      return FormatWideString(u"HD(Part%d,Sig%08X)", number, UINT32{partition.Signature.Data1});
    case HARDDRIVE_NODE_DATA::kGuidSignature: return FormatWideString(u"HD(Part%d,Sig%g)", number, partition.Signature);
    default:
      return FormatWideString(u"HD(Part%d,MBRType=%02x,SigType=%02x)", number, partition.MbrType,
                              partition.SignatureType);
  }
}

std::u16string NodeText(const DevicePathNode& node) {
  constexpr UINT8 kTopBit = 0x80;
  if (node.Type == (END_DEVICE_PATH_TYPE | kTopBit)) return u"|";
  const UINT8 type = node.Type & ~kTopBit;
  if (type == ACPI_DEVICE_PATH || type == END_DEVICE_PATH_TYPE) return {};

  const UINT8 first = ReadAt<UINT8>(node.Data, 0);
  const UINT8 second = ReadAt<UINT8>(node.Data, 1);
  const auto vendor = ReadAt<EFI_GUID>(node.Data, 0);
  switch (Kind(type, node.SubType)) {
    case Kind(HARDWARE_DEVICE_PATH, HW_PCI_DP): return FormatWideString(u"PCI(%X|%X)\\", second, first);
    case Kind(HARDWARE_DEVICE_PATH, HW_PCCARD_DP): return FormatWideString(u"Pccard(Socket %x)\\", first);
    case Kind(HARDWARE_DEVICE_PATH, HW_VENDOR_DP): return FormatWideString(u"VenHw(%g)\\", vendor);
    case Kind(MESSAGING_DEVICE_PATH, MSG_ATAPI_DP):
      return FormatWideString(u"ATA(%s,%s)\\", first == 0 ? u"Pri" : u"Sec", second == 0 ? u"Ma" : u"Sl");
    case Kind(MESSAGING_DEVICE_PATH, MSG_SCSI_DP):
      return FormatWideString(u"SCSI(%x,%x)\\", ReadAt<UINT16>(node.Data, 0), ReadAt<UINT16>(node.Data, 2));
    case Kind(MESSAGING_DEVICE_PATH, MSG_USB_DP): return FormatWideString(u"USB(%x,%x)\\", first, second);
    case Kind(MESSAGING_DEVICE_PATH, MSG_VENDOR_DP): return FormatWideString(u"VenMsg(%g)\\", vendor);
    case Kind(MEDIA_DEVICE_PATH, MEDIA_HARDDRIVE_DP): return PartitionText(ReadAt<HARDDRIVE_NODE_DATA>(node.Data, 0));
    case Kind(MEDIA_DEVICE_PATH, MEDIA_CDROM_DP):
      return FormatWideString(u"CDROM(Entry%x)\\", ReadAt<UINT32>(node.Data, 0));
    case Kind(MEDIA_DEVICE_PATH, MEDIA_VENDOR_DP): return FormatWideString(u"VenMedia(%g)\\", vendor);
    case Kind(MEDIA_DEVICE_PATH, MEDIA_FILEPATH_DP): return WideTextIn(node.Data);
    default: return FormatWideString(u"DevicePath(Type %x, SubType %x)", node.Type, node.SubType);
  }
}

}  // namespace

std::u16string DevicePathToShortText(const DevicePath& path) {
  std::u16string text;
  for (const DevicePathNode& node : path.Nodes()) text += NodeText(node);
  return text.substr(0, kMaxLength);
}
