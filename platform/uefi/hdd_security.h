// Drives with the ATA security feature, as the platform's driver publishes them.
#pragma once

#include "platform/uefi/types.h"

enum HDD_SECURITY_STATUS : UINT16 {
  kHddSupported = 1 << 0,
  kHddEnabled = 1 << 1,
  kHddLocked = 1 << 2,
  kHddFrozen = 1 << 3,
  kHddAttemptsExpired = 1 << 4,
};

enum HDD_PASSWORD_FLAGS : UINT32 {
  kHddMasterPasswordSet = 1 << 16,
  kHddUserPasswordSet = 1 << 17,
};

enum class HddPasswordKind : UINT16 { User, Master };
enum class HddBusKind : UINT32 { WithDiskInfo = 1, NamedByModel = 2 };

constexpr UINTN kHddPasswordLength = 32;

struct HDD_SECURITY_DEVICE;

// Passwords are ASCII, padded with zeros to kHddPasswordLength + 1 bytes.
struct HDD_SECURITY_PROTOCOL {
  static constexpr EFI_GUID kGuid = Guid("F4F63529-281E-4040-A313-C1D6766384BE");

  EFI_STATUS(EFIAPI* ReturnSecurityStatus)(HDD_SECURITY_PROTOCOL* self, UINT16* status);
  EFI_STATUS(EFIAPI* SecuritySetPassword)
  (HDD_SECURITY_PROTOCOL* self, HddPasswordKind kind, const char* password, UINT16 revision);
  EFI_STATUS(EFIAPI* SecurityUnlockPassword)(HDD_SECURITY_PROTOCOL* self, HddPasswordKind kind, const char* password);
  EFI_STATUS(EFIAPI* SecurityDisablePassword)(HDD_SECURITY_PROTOCOL* self, HddPasswordKind kind, const char* password);
  EFI_STATUS(EFIAPI* SecurityFreezeLock)(HDD_SECURITY_PROTOCOL* self);
  void* Unused;
  EFI_STATUS(EFIAPI* ReturnPasswordFlags)(HDD_SECURITY_PROTOCOL* self, UINT32* flags);
  HddBusKind BusKind;

  // Filled in by the engine: where it keeps its list of drives.
  const UINTN* DeviceCount;
  HDD_SECURITY_DEVICE* const* Devices;

  char Model[40];  // padded with blanks
};
static_assert(offsetof(HDD_SECURITY_PROTOCOL, BusKind) == 56 && offsetof(HDD_SECURITY_PROTOCOL, Model) == 80);

// Protocols without an interface: the platform installs the first, the engine answers with the other two.
constexpr EFI_GUID HDD_SECURITY_READY_PROTOCOL = Guid("AD77AE29-4C20-4FDD-8504-8176619B676A");
constexpr EFI_GUID HDD_SECURITY_PROCESSED_PROTOCOL = Guid("1FD29BE6-70D0-42A4-A6E7-E5D10E6AC376");
constexpr EFI_GUID HDD_UNLOCK_FINISHED_PROTOCOL = Guid("6DE538E4-E391-4881-806C-C8F966FBEE35");
