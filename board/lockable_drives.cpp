/*
 * Simulates a SATA and an NVMe drive behind the hard disk security protocol. Each call finds its
 * Drive from the protocol pointer, and the state kept there decides whether the call is allowed.
 * Password digests outlast a restart in a variable, whereas the lock, the freeze and the attempt
 * count start afresh with each power cycle.
 */
#include "board/lockable_drives.h"

#include <algorithm>

#include "base/device_path.h"
#include "base/protocols.h"
#include "base/variables.h"
#include "platform/uefi/files.h"
#include "platform/uefi/hdd_security.h"

namespace board {
namespace {

constexpr UINT8 kAttemptsPerPowerCycle = 5;
constexpr UINT32 kSataPort = 2;
constexpr EFI_GUID kAhciInterface = Guid("9E498932-4ABC-45AF-A34D-0247787BE7C6");

// Extends the protocol itself, so that DriveOf can cast the pointer that a caller passes back to
// the whole drive.
struct Drive : HDD_SECURITY_PROTOCOL {
  UINT64& Digest(HddPasswordKind kind) { return kind == HddPasswordKind::User ? Passwords.User : Passwords.Master; }

  EFI_STATUS Verify(HddPasswordKind kind, const char* password) {
    // User and master share one count, and a success gives nothing back. After five wrong
    // passwords, 5 down to 0, even the right one is refused.
    if (Frozen || AttemptsLeft == 0) return EFI_DEVICE_ERROR;
    if (Digest(kind) == DrivePasswordDigest(password)) return EFI_SUCCESS;
    --AttemptsLeft;
    return EFI_DEVICE_ERROR;
  }

  EFI_STATUS Store(HddPasswordKind kind, UINT64 digest) {
    // Changing a password needs an unlocked drive, so DisablePassword fails on a locked one until
    // Unlock has succeeded, even with the right password.
    if (Locked || Frozen) return EFI_DEVICE_ERROR;
    // The variable holds both digests, so the new one goes into memory first. It is taken back if
    // the write fails, to keep memory and variable the same.
    const UINT64 before = std::exchange(Digest(kind), digest);
    const EFI_STATUS status = WriteVariable(Variable, kDrivePasswordsGuid, kStoredBoot, BytesOf(Passwords));
    if (EFI_ERROR(status)) Digest(kind) = before;
    return status;
  }

  const CHAR16* Variable = nullptr;
  DrivePasswords Passwords;
  DevicePath Path;
  bool Locked = false;
  bool Frozen = false;
  UINT8 AttemptsLeft = kAttemptsPerPowerCycle;
};

Drive& DriveOf(HDD_SECURITY_PROTOCOL* self) { return *static_cast<Drive*>(self); }

EFI_STATUS EFIAPI ReturnStatus(HDD_SECURITY_PROTOCOL* self, UINT16* status) {
  const Drive& drive = DriveOf(self);
  *status = kHddSupported | (drive.Passwords.User ? kHddEnabled : 0) | (drive.Locked ? kHddLocked : 0) |
            (drive.Frozen ? kHddFrozen : 0) | (drive.AttemptsLeft == 0 ? kHddAttemptsExpired : 0);
  return EFI_SUCCESS;
}

EFI_STATUS EFIAPI SetPassword(HDD_SECURITY_PROTOCOL* self, HddPasswordKind kind, const char* password, UINT16) {
  // This does not lock the drive at once: Locked is set only in InstallDrive, at the next start.
  return DriveOf(self).Store(kind, DrivePasswordDigest(password));
}

EFI_STATUS EFIAPI Unlock(HDD_SECURITY_PROTOCOL* self, HddPasswordKind kind, const char* password) {
  RETURN_IF_ERROR(DriveOf(self).Verify(kind, password));
  DriveOf(self).Locked = false;
  return EFI_SUCCESS;
}

// Either password turns the security off.
EFI_STATUS EFIAPI DisablePassword(HDD_SECURITY_PROTOCOL* self, HddPasswordKind kind, const char* password) {
  RETURN_IF_ERROR(DriveOf(self).Verify(kind, password));
  return DriveOf(self).Store(HddPasswordKind::User, 0);
}

EFI_STATUS EFIAPI Freeze(HDD_SECURITY_PROTOCOL* self) {
  Drive& drive = DriveOf(self);
  // A locked drive cannot be frozen. Nothing clears Frozen before the next start, and until then
  // passwords can be neither tried nor changed.
  drive.Frozen = !drive.Locked;
  return drive.Frozen ? EFI_SUCCESS : EFI_DEVICE_ERROR;
}

EFI_STATUS EFIAPI ReturnFlags(HDD_SECURITY_PROTOCOL* self, UINT32* flags) {
  const DrivePasswords& passwords = DriveOf(self).Passwords;
  *flags = 0;
  if (passwords.User) *flags |= kHddUserPasswordSet;
  if (passwords.Master) *flags |= kHddMasterPasswordSet;
  return EFI_SUCCESS;
}

EFI_STATUS EFIAPI NoDiskData(EFI_DISK_INFO_PROTOCOL*, void*, UINT32*) { return EFI_NOT_FOUND; }

EFI_STATUS EFIAPI WhichIde(EFI_DISK_INFO_PROTOCOL*, UINT32* channel, UINT32* device) {
  *channel = kSataPort;
  *device = 0;
  return EFI_SUCCESS;
}

EFI_DISK_INFO_PROTOCOL gSataDiskInfo = {kAhciInterface, NoDiskData, NoDiskData, nullptr, WhichIde};

EFI_STATUS InstallDrive(Drive& drive, const CHAR16* variable, HddBusKind bus, UINT8 pciDevice, std::string_view model) {
  // This assignment clears Model as well, so it has to come before the model is filled in.
  static_cast<HDD_SECURITY_PROTOCOL&>(drive) = {ReturnStatus, SetPassword, Unlock,  DisablePassword, Freeze, nullptr,
                                                ReturnFlags,  bus,         nullptr, nullptr,         {}};
  // ATA pads its strings with spaces and ends them with no zero.
  std::ranges::fill(drive.Model, ' ');
  std::ranges::copy(model, drive.Model);
  drive.Variable = variable;
  drive.Passwords = ReadVariableAs<DrivePasswords>(variable, kDrivePasswordsGuid).value_or(DrivePasswords{});
  drive.Locked = drive.Passwords.User != 0;
  // A PCI node holds the function before the device: {0, 0x11} is device 17, function 0.
  const UINT8 functionAndDevice[] = {0, pciDevice};
  drive.Path.Append({HARDWARE_DEVICE_PATH, HW_PCI_DP, functionAndDevice});

  // The first installation creates the handle, and the later ones add to it.
  EFI_HANDLE handle = nullptr;
  RETURN_IF_ERROR(InstallProtocol(handle, EFI_DEVICE_PATH_PROTOCOL::kGuid, drive.Path.Get()));
  if (bus == HddBusKind::WithDiskInfo) RETURN_IF_ERROR(InstallProtocol(handle, gSataDiskInfo));
  return InstallProtocol<HDD_SECURITY_PROTOCOL>(handle, drive);
}

}  // namespace

EFI_STATUS InstallLockableDrives() {
  // Static, because the installed protocols point into the drives after this function returns.
  static Drive sata;
  static Drive nvme;
  RETURN_IF_ERROR(InstallDrive(sata, kSataDrivePasswords, HddBusKind::WithDiskInfo, 0x11, "VELK Vault 500GB"));
  RETURN_IF_ERROR(InstallDrive(nvme, kNvmeDrivePasswords, HddBusKind::NamedByModel, 0x12, "VELK Swift 1TB"));
  // The marker goes on a handle of its own, and only after both drives can be found.
  EFI_HANDLE handle = nullptr;
  return InstallProtocol(handle, HDD_SECURITY_READY_PROTOCOL, nullptr);
}

}  // namespace board
