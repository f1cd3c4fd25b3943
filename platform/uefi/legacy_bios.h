// The compatibility module's boot service and its table of legacy (BBS) devices.
#pragma once

#include "platform/uefi/device_path.h"

enum class BbsDeviceType : UINT16 {
  Floppy = 1,
  HardDisk = 2,
  CdRom = 3,
  Pcmcia = 4,
  Usb = 5,
  EmbeddedNetwork = 6,
  Bev = 0x80,
};

struct [[gnu::packed]] BBS_TABLE {
  // Any other priority is a place in the boot sequence, 0 being the first.
  static constexpr UINT16 kDoNotBoot = 0xFFFC;
  static constexpr UINT16 kLowestPriority = 0xFFFD;
  static constexpr UINT16 kUnprioritized = 0xFFFE;
  static constexpr UINT16 kIgnore = 0xFFFF;

  UINT16 BootPriority;
  UINT32 Bus;
  UINT32 Device;
  UINT32 Function;
  UINT8 ClassAndMaker[6];
  BbsDeviceType DeviceType;
  UINT8 StatusAndHandler[6];
  UINT16 DescriptionOffset;  // a real-mode pointer to ASCII text
  UINT16 DescriptionSegment;
  UINT8 Handlers[20];
  UINT8 AssignedDriveNumber;
  UINT8 Reserved[8];
  EFI_HANDLE Handle;
};
static_assert(offsetof(BBS_TABLE, DeviceType) == 20 && offsetof(BBS_TABLE, DescriptionOffset) == 28 &&
              offsetof(BBS_TABLE, AssignedDriveNumber) == 52 && sizeof(BBS_TABLE) == 69);

// One IDE channel.
struct [[gnu::packed]] HDD_INFO {
  UINT8 Header[21];
  UINT16 Identify[2][256];  // master, slave
};
static_assert(sizeof(HDD_INFO) == 1045);

struct EFI_LEGACY_BIOS_PROTOCOL {
  static constexpr EFI_GUID kGuid = Guid("DB9A1E3D-45CB-4ABB-853B-E5387FDB2E2D");

  void* CallsAndOptionRoms[4];
  EFI_STATUS(EFIAPI* LegacyBoot)
  (EFI_LEGACY_BIOS_PROTOCOL* self, const EFI_DEVICE_PATH_PROTOCOL* device, UINT32 optionsSize, void* options);
  void* UpdateKeyboardLedStatus;
  EFI_STATUS(EFIAPI* GetBbsInfo)
  (EFI_LEGACY_BIOS_PROTOCOL* self, UINT16* hddCount, HDD_INFO** hddInfo, UINT16* bbsCount, BBS_TABLE** bbsTable);
};
static_assert(offsetof(EFI_LEGACY_BIOS_PROTOCOL, GetBbsInfo) == 48);
