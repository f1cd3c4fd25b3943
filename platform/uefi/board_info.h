// What the board's other drivers tell about clocks, sensors, memory and the chipset.
#pragma once

#include "platform/uefi/types.h"

struct CLOCK_INFO_PROTOCOL {
  static constexpr EFI_GUID kGuid = Guid("C95F8BD2-6C07-488D-95D3-603597ACFABF");

  UINT32 CpuMegahertz;
  UINT32 ApuTenthsOfMegahertz;
  UINT32 CpuRatioThousandths;
  UINT32 MemoryMegahertz;
  UINT32 MemoryMegabytes;
};

enum class HwmSensor : UINT16 {
  None = 0,
  CpuTemperature = 0x92D,
  BoardTemperature = 0x92F,
  CpuFan = 0x931,
  ChassisFan1 = 0x933,
  ChassisFan2 = 0x935,
  CoreVoltage = 0x937,
  Rail3V3 = 0x939,
  Rail5V = 0x93B,
  Rail12V = 0x93D,
};

struct HWM_SENSOR_PROTOCOL {
  static constexpr EFI_GUID kGuid = Guid("4F52A445-7682-45AB-CEB2-152E0C2DB4E6");
  using Reader = INT32(EFIAPI*)(HwmSensor);

  Reader GetTemperature;  // tenths of a degree Celsius
  Reader GetVoltage;      // mV
  Reader GetFanSpeed;     // RPM
};

// Installed once for each supply, under the supply's GUID.
struct VOLTAGE_READ_PROTOCOL {
  static constexpr EFI_GUID kCoreGuid = Guid("2AE82C66-56F0-47CC-AC88-6413DF3D2B13");
  static constexpr EFI_GUID kSocGuid = Guid("6AFC9097-9A43-4BDC-80BF-487167967DB8");
  static constexpr EFI_GUID kMemoryGuid = Guid("6895BF48-92A7-4AAE-BDC8-7E8B1231C4FF");
  static constexpr EFI_GUID kChipsetCoreGuid = Guid("D9E31335-3EAE-43A0-927D-353E730E9C02");
  static constexpr EFI_GUID kChipsetIoGuid = Guid("7A820971-026C-4413-8509-D128274A2B7B");
  static constexpr EFI_GUID kPllGuid = Guid("100B7135-7E0D-4F78-A011-5CBD6839E92A");
  static constexpr EFI_GUID kTerminationGuid = Guid("9655D846-8F47-4C1C-BC18-97C1837393AE");

  EFI_STATUS(EFIAPI* Read)(UINT64* millivolts);
};

struct CPU_NAME_RECORD {
  UINT64 Unused[2];
  const CHAR8* Name;
};

struct CPU_NAME_PROTOCOL {
  static constexpr EFI_GUID kGuid = Guid("F109F361-370C-4D9C-B1AB-7CA2D4C8B3FF");

  EFI_STATUS(EFIAPI* GetRecord)(CPU_NAME_PROTOCOL*, UINTN processor, const CPU_NAME_RECORD** record);
};

struct DIMM_RECORD {
  CHAR16 Name[52];
  UINT64 Megabytes;
  UINT64 Megahertz;
};
static_assert(offsetof(DIMM_RECORD, Megabytes) == 104 && offsetof(DIMM_RECORD, Megahertz) == 112);

struct DIMM_INFO_PROTOCOL {
  static constexpr EFI_GUID kGuid = Guid("2B1A35EE-E799-40B4-A7BB-B3EA3535D1C7");

  EFI_STATUS(EFIAPI* GetModule)(UINT8 slot, DIMM_RECORD* record);
};

struct [[gnu::packed]] CHIPSET_DATA {
  UINT8 Unused1[28];
  UINT8 BridgeIndex;  // 0xFF for none
  UINT8 Unused2[8];
  UINT32 PciId;
};
static_assert(offsetof(CHIPSET_DATA, BridgeIndex) == 28 && offsetof(CHIPSET_DATA, PciId) == 37);

struct CHIPSET_INFO_PROTOCOL {
  static constexpr EFI_GUID kGuid = Guid("DB4A79AC-5BBB-4625-A69E-FEBF9D6D95EB");

  UINT64 Unused[3];
  const CHIPSET_DATA* Data;
};

struct PLATFORM_INFO_PROTOCOL {
  static constexpr EFI_GUID kGuid = Guid("9851740C-22E0-440D-9090-EF2D71C251C9");
  static constexpr UINT32 kPackageTypeItem = 0x83B0;

  void* Unused;
  EFI_STATUS(EFIAPI* GetItem)(PLATFORM_INFO_PROTOCOL*, UINT32 item, UINT8* value);
};

struct MEMORY_PROFILE_INFO_PROTOCOL {
  static constexpr EFI_GUID kGuid = Guid("20E28787-DF32-4BDA-B7E7-CBBDA3371EF8");
  static constexpr UINT8 kNoSelection = 0xFF;

  // Bit 0 and bit 1: the modules have a first and a second profile.
  UINT8(EFIAPI* GetProfileState)();
  // The options are the profiles that the modules have, then "Disabled".
  void(EFIAPI* SetProfileSelection)(UINT8 option);
  void(EFIAPI* GetProfileSelection)(UINT8* option);
  CHAR16 ProfileName[40];  // another board's may end sooner: read it only up to its NUL
};
static_assert(offsetof(MEMORY_PROFILE_INFO_PROTOCOL, ProfileName) == 24);
