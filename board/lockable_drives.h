// Two simulated drives with the ATA security feature. They hold no data, only their passwords.
#pragma once

#include <string_view>

#include "platform/uefi/types.h"

namespace board {

// What a real drive keeps on its own medium is kept in a variable, as digests; 0 means no password.
struct DrivePasswords {
  UINT64 User = 0;
  UINT64 Master = 0;
};

inline constexpr EFI_GUID kDrivePasswordsGuid = Guid("5D0B7C3E-8A41-4E96-B2D7-61F04A9C83E5");
inline constexpr CHAR16 kSataDrivePasswords[] = u"SataDrivePasswords";
inline constexpr CHAR16 kNvmeDrivePasswords[] = u"NvmeDrivePasswords";

// FNV-1a: enough for drives that protect nothing.
constexpr UINT64 DrivePasswordDigest(std::string_view password) {
  UINT64 digest = 0xCBF29CE484222325;
  for (const char character : password) digest = (digest ^ static_cast<UINT8>(character)) * 0x100000001B3;
  return digest;
}

// A drive with a user password comes up locked.
EFI_STATUS InstallLockableDrives();

}  // namespace board
