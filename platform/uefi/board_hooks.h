// Protocols of the board's other drivers, which the boot flow and the board's hooks only call.
#pragma once

#include "platform/uefi/types.h"

constexpr EFI_GUID gConsoleReadyEventGroupGuid = Guid("1BB13967-8B24-411B-9828-18D285A9CC4D");

struct BOARD_POST_STATUS_PROTOCOL {
  static constexpr EFI_GUID kGuid = Guid("3EBBF3E6-455B-4526-8645-AE5DF327FBCD");
  // The answer of Query that leads into setup.
  static constexpr UINT64 kEnterSetup = 0x88000001;

  UINT8 Reserved;
  UINT8 Error;
  UINT8 Warning;
  UINT64(EFIAPI* Query)(UINT8* enterSetup);
  void* Unused[2];
  void(EFIAPI* Run)();
};
static_assert(offsetof(BOARD_POST_STATUS_PROTOCOL, Query) == 8 && offsetof(BOARD_POST_STATUS_PROTOCOL, Run) == 32);

struct BOARD_POST_STATUS_CHECK_PROTOCOL {
  static constexpr EFI_GUID kGuid = Guid("E9B69347-0A01-43BE-99C1-85C0E146D4E0");

  // Succeeds when the status may be acted on.
  EFI_STATUS(EFIAPI* Check)(BOARD_POST_STATUS_PROTOCOL* status);
};

struct BOARD_BOOT_IMAGE_PROTOCOL {
  static constexpr EFI_GUID kGuid = Guid("8FE545E5-DCA9-4D52-BFCD-8F13E717015F");

  EFI_STATUS(EFIAPI* Finish)(BOARD_BOOT_IMAGE_PROTOCOL* self);
  EFI_STATUS(EFIAPI* GetImage)(BOARD_BOOT_IMAGE_PROTOCOL* self, UINTN* x, UINTN* y, const UINT8** bmp);
};

struct EFI_OEM_BADGING_PROTOCOL {
  static constexpr EFI_GUID kGuid = Guid("170E13C0-BF1B-4218-871D-2ABDC6F887BC");

  // Each call advances the instance and hands out a pool buffer.
  EFI_STATUS(EFIAPI* FetchImage)
  (EFI_OEM_BADGING_PROTOCOL* self, UINT32* instance, UINT32* format, UINT8** image, UINTN* size, UINT32* alignment,
   UINTN* x, UINTN* y);
};

struct FAST_BOOT_LAUNCH_PROTOCOL {
  static constexpr EFI_GUID kGuid = Guid("30CB7768-ECDE-445A-BAAC-665445095522");

  EFI_STATUS(EFIAPI* Launch)();
};

struct BOARD_HOT_KEY_PROTOCOL {
  static constexpr EFI_GUID kGuid = Guid("C7D5F90C-142D-4378-9CEA-50999C883913");

  EFI_STATUS(EFIAPI* Poll)(BOARD_HOT_KEY_PROTOCOL* self, UINTN reserved);
};

struct BOARD_BOOT_NOTIFY_PROTOCOL {
  static constexpr EFI_GUID kGuid = Guid("A33319B5-8EE1-45E0-8C9F-809F5B0902CC");

  void(EFIAPI* BeforeBoot)();
  void(EFIAPI* AfterBoot)();
};

struct BOARD_OS_LOADER_RECORD {
  UINT8 Enabled;
  CHAR16 Directory[128];
};

struct BOARD_OS_LOADER_PROTOCOL {
  static constexpr EFI_GUID kGuid = Guid("473A2909-ED0E-4A61-8792-DC3383C8C01A");

  void(EFIAPI* SetupEntered)();
  void* Unused;
  BOOLEAN(EFIAPI* LaunchWanted)();
  void(EFIAPI* GetLoader)(BOARD_OS_LOADER_RECORD* record);
};

struct BOARD_LEGACY_TABLE_PROTOCOL {
  static constexpr EFI_GUID kGuid = Guid("01FA319E-C36C-4F19-9D9D-D0290DBEE928");

  void* Unused;
  // Copies a table below 1 MiB.
  EFI_STATUS(EFIAPI* Place)(const void* source, UINTN alignment, UINTN length, void** address);
};

struct BOARD_HASH_PROTOCOL {
  static constexpr EFI_GUID kGuid = Guid("5F87BA17-957D-433D-9E15-C0E7C8798899");
  static constexpr EFI_GUID kSha256 = Guid("51AA59DE-FDF2-4EA3-BC63-875FB7842EE9");

  EFI_STATUS(EFIAPI* Hash)
  (BOARD_HASH_PROTOCOL* self, const EFI_GUID* algorithm, UINTN count, const UINT8** data, const UINTN* lengths,
   UINT8* digest);
};

// The trusted-platform driver's default settings.
struct BOARD_TPM_CONFIG_PROTOCOL {
  static constexpr EFI_GUID kGuid = Guid("BB6CBEFF-E072-40D2-A6EB-BAB75BDE87E7");

  UINT8 Presence;
  UINT8 Reserved1[2];
  UINT8 Device;
  UINT8 Support;
  UINT8 Reserved2[3];
  UINT8 Hardware;
  UINT8 Enable;
  UINT8 Operation;
  UINT8 EnabledStatus;
  UINT8 OwnedStatus;
  UINT8 Error;
  UINT8 Interface;
  UINT8 Reserved3[4];
  UINT8 SpecVersion;
  UINT8 Reserved4[3];
  UINT8 DeviceType;
  UINT32 ActiveBanks;
};
static_assert(offsetof(BOARD_TPM_CONFIG_PROTOCOL, SpecVersion) == 19 && sizeof(BOARD_TPM_CONFIG_PROTOCOL) == 28);

struct BOARD_ATA_COMMAND {
  UINT8 Transfer[12];
  UINT8 Features;
  UINT8 FeaturesHigh;
  UINT8 SectorCount;
  UINT8 Address[8];
  UINT8 Command;
  UINT8 Reserved[25];
};
static_assert(sizeof(BOARD_ATA_COMMAND) == 49);

struct BOARD_ATA_DEVICE {
  BOARD_ATA_DEVICE* Next;
  BOOLEAN PreservesSettings;
};

struct BOARD_ATA_DEVICE_PROTOCOL {
  static constexpr EFI_GUID kGuid = Guid("B2FA4764-3B6E-43D3-91DF-87D15A3E5668");

  EFI_STATUS(EFIAPI* Execute)(BOARD_ATA_DEVICE* device, BOARD_ATA_COMMAND* command);
  BOARD_ATA_DEVICE* Devices;
};

struct BOARD_RESET_REQUEST_PROTOCOL {
  static constexpr EFI_GUID kGuid = Guid("6CECD5BB-28B5-479A-9532-699B9A0912DE");

  BOOLEAN Pending;
  UINT8 ResetType;
};
