#pragma once

#include "platform/uefi/types.h"

inline constexpr UINT8 HARDWARE_DEVICE_PATH = 0x01;
inline constexpr UINT8 HW_PCI_DP = 0x01;
inline constexpr UINT8 HW_PCCARD_DP = 0x02;
inline constexpr UINT8 HW_MEMMAP_DP = 0x03;
inline constexpr UINT8 HW_VENDOR_DP = 0x04;

inline constexpr UINT8 ACPI_DEVICE_PATH = 0x02;
inline constexpr UINT8 ACPI_DP = 0x01;

inline constexpr UINT8 MESSAGING_DEVICE_PATH = 0x03;
inline constexpr UINT8 MSG_ATAPI_DP = 0x01;
inline constexpr UINT8 MSG_SCSI_DP = 0x02;
inline constexpr UINT8 MSG_FIBRE_CHANNEL_DP = 0x03;
inline constexpr UINT8 MSG_1394_DP = 0x04;
inline constexpr UINT8 MSG_USB_DP = 0x05;
inline constexpr UINT8 MSG_I2O_DP = 0x06;
inline constexpr UINT8 MSG_INFINIBAND_DP = 0x09;
inline constexpr UINT8 MSG_VENDOR_DP = 0x0A;
inline constexpr UINT8 MSG_MAC_ADDR_DP = 0x0B;
inline constexpr UINT8 MSG_IPV4_DP = 0x0C;
inline constexpr UINT8 MSG_IPV6_DP = 0x0D;
inline constexpr UINT8 MSG_UART_DP = 0x0E;
inline constexpr UINT8 MSG_USB_CLASS_DP = 0x0F;
inline constexpr UINT8 MSG_USB_WWID_DP = 0x10;
inline constexpr UINT8 MSG_LOGICAL_UNIT_DP = 0x11;
inline constexpr UINT8 MSG_SATA_DP = 0x12;
inline constexpr UINT8 MSG_ISCSI_DP = 0x13;
inline constexpr UINT8 MSG_NVME_NAMESPACE_DP = 0x17;

inline constexpr UINT8 MEDIA_DEVICE_PATH = 0x04;
inline constexpr UINT8 MEDIA_HARDDRIVE_DP = 0x01;
inline constexpr UINT8 MEDIA_CDROM_DP = 0x02;
inline constexpr UINT8 MEDIA_VENDOR_DP = 0x03;
inline constexpr UINT8 MEDIA_FILEPATH_DP = 0x04;
inline constexpr UINT8 MEDIA_FW_FILE_DP = 0x06;
inline constexpr UINT8 MEDIA_FW_VOL_DP = 0x07;

inline constexpr UINT8 BBS_DEVICE_PATH = 0x05;
inline constexpr UINT8 BBS_BBS_DP = 0x01;
inline constexpr UINT8 BBS_OPTION_ROM_DISK_DP = 0x09;

inline constexpr UINT8 END_DEVICE_PATH_TYPE = 0x7F;
inline constexpr UINT8 END_ENTIRE_DEVICE_PATH_SUBTYPE = 0xFF;

// The header of one node. A path is a run of nodes closed by an end node.
struct [[gnu::packed]] EFI_DEVICE_PATH_PROTOCOL {
  static constexpr EFI_GUID kGuid = Guid("09576E91-6D3F-11D2-8E39-00A0C969723B");

  UINT8 Type;
  UINT8 SubType;
  UINT16 Length;
};
static_assert(sizeof(EFI_DEVICE_PATH_PROTOCOL) == 4);

// What follows the header in three kinds of node.
struct PCI_NODE_DATA {
  UINT8 Function;
  UINT8 Device;
};

struct [[gnu::packed]] HARDDRIVE_NODE_DATA {
  static constexpr UINT8 kMbrSignature = 1;  // in the signature's first four bytes
  static constexpr UINT8 kGuidSignature = 2;

  UINT32 PartitionNumber;
  UINT64 Start;
  UINT64 Size;
  EFI_GUID Signature;
  UINT8 MbrType;
  UINT8 SignatureType;
};
static_assert(sizeof(HARDDRIVE_NODE_DATA) == 38);

struct BBS_OPTION_ROM_DISK {
  UINT8 Bus;
  UINT8 Device;
  UINT8 Function;
  UINT8 DriveNumber;
};

struct EFI_DEVICE_PATH_TO_TEXT_PROTOCOL {
  static constexpr EFI_GUID kGuid = Guid("8B843E20-8132-4852-90CC-551A4E4A7F1C");

  CHAR16*(EFIAPI* ConvertDeviceNodeToText)(const EFI_DEVICE_PATH_PROTOCOL*, BOOLEAN displayOnly, BOOLEAN shortcuts);
  CHAR16*(EFIAPI* ConvertDevicePathToText)(const EFI_DEVICE_PATH_PROTOCOL*, BOOLEAN displayOnly, BOOLEAN shortcuts);
};
