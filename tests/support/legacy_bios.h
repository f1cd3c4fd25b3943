/*
 * Provides the legacy BIOS protocol over a fixed table of boot devices, each backed by a drive
 * that it attaches to the machine. Callers get the table itself from Describe and set priorities
 * in it. Boot notes those priorities and then fails, so control returns to the caller.
 */
#pragma once

#include "base/protocols.h"
#include "host/device_paths.h"
#include "platform/uefi/legacy_bios.h"
#include "tests/support/machine.h"

// Rows 1 to 4 are hard disks and row 5 is a CD drive.
class LegacyBios : public EFI_LEGACY_BIOS_PROTOCOL {
 public:
  static constexpr UINT16 kHardDisk = 2;
  static constexpr UINT16 kCdRom = 3;

  explicit LegacyBios(Machine& machine) {
    LegacyBoot = host::Member<&LegacyBios::Boot, EFI_LEGACY_BIOS_PROTOCOL>::Call;
    GetBbsInfo = host::Member<&LegacyBios::Describe, EFI_LEGACY_BIOS_PROTOCOL>::Call;
    // Row 0 has no drive behind it.
    Rows[0].BootPriority = BBS_TABLE::kIgnore;
    for (UINT8 row = 1; row < 6; ++row) {
      // Rows 1 to 4 give the positions 0,0 then 0,1 then 1,0 then 1,1. Row 5 wraps round to 0,0,
      // and only the row number in the third byte keeps its path apart from row 1's.
      const UINT8 position[] = {UINT8((row - 1) / 2 % 2), UINT8((row - 1) % 2), row, 0};
      Paths[row] = host::PciPath(1, 1).Append({MESSAGING_DEVICE_PATH, MSG_ATAPI_DP, position});
      host::Disk& drive = machine.AttachDisk(Paths[row]);
      // Only the first drive has a medium in it.
      drive.Media.MediaPresent = row == 1;
      Rows[row].Handle = drive.Handle;
      Rows[row].DeviceType = static_cast<BbsDeviceType>(row < 5 ? kHardDisk : kCdRom);
    }
    Ignore(InstallProtocol<EFI_LEGACY_BIOS_PROTOCOL>(*this));
  }

  BBS_TABLE Rows[6]{};
  HDD_INFO Channels[2]{};
  DevicePath Paths[6];
  std::vector<std::vector<UINT16>> PrioritiesAtBoot;  // of rows 1 to 5

 private:
  EFI_STATUS Boot(const EFI_DEVICE_PATH_PROTOCOL*, UINT32, void*) {
    auto& priorities = PrioritiesAtBoot.emplace_back();
    // Leaves out row 0, so the first entry noted belongs to row 1.
    for (const BBS_TABLE& row : std::span(Rows).subspan(1)) priorities.push_back(UINT16{row.BootPriority});
    return EFI_NOT_FOUND;
  }
  EFI_STATUS Describe(UINT16* channelCount, HDD_INFO** channels, UINT16* rowCount, BBS_TABLE** rows) {
    *channelCount = std::size(Channels), *channels = Channels, *rowCount = std::size(Rows), *rows = Rows;
    return EFI_SUCCESS;
  }
};
