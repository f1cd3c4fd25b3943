// The list of the drives that can be locked.
#pragma once

#include <array>
#include <optional>
#include <span>
#include <string_view>

#include "platform/uefi/hdd_security.h"

// As a drive takes it: upper-cased ASCII, padded with zeros.
using HddPassword = std::array<char, kHddPasswordLength + 1>;

// The drives' own driver can see these records.
struct HDD_SECURITY_DEVICE {
  HDD_SECURITY_PROTOCOL* Interface;
  EFI_HII_HANDLE Package;  // of the two strings
  UINT16 ModelId;
  UINT16 DisplayId;
  bool Locked;
  bool MasterUnlock;
  bool Prompted;
  HddPassword LastPassword;  // the one that unlocked the drive, which is needed to remove it
  EFI_HANDLE Handle;

  // HDD_SECURITY_STATUS bits.
  std::optional<UINT16> Status() const;
};

// Brings the list up to date. A drive that was there before keeps its record.
std::span<HDD_SECURITY_DEVICE> HddSecurityBuildDeviceList();

// Null for an index past the end. Valid until the list is built again.
HDD_SECURITY_DEVICE* HddSecurityGetDevice(UINTN index);

// EFI_ACCESS_DENIED when the drive does not take the password.
EFI_STATUS HddUnlockWithPassword(std::u16string_view text, HDD_SECURITY_DEVICE& drive, HddPasswordKind kind);

// An empty text removes the password.
EFI_STATUS HddPasswordSetOrDisable(HDD_SECURITY_DEVICE& drive, std::u16string_view text, HddPasswordKind kind);

void HddForgetPasswords();
