// The legacy BIOS's table of devices: their names, and the priorities by which it boots them.
#pragma once

#include <span>

#include "engine/core/options/boot_options.h"

struct BbsTable {
  EFI_STATUS Read();

  // Null, and the empty path, for an index outside the table.
  BBS_TABLE* Row(UINTN index) const { return index < Rows.size() ? &Rows[index] : nullptr; }
  DevicePath PathOf(UINTN index) const;

  std::span<BBS_TABLE> Rows;
  std::span<HDD_INFO> Channels;
};

std::u16string LegacyDeviceName(const BbsTable& table, UINT16 index);

// Ranks the devices of these options' groups, in turn. Options that are not legacy are passed over.
EFI_STATUS LegacyBootPrepare(std::span<const UINT16> order);

// Ranks one device first, and behind it those of all options in BootOrder.
EFI_STATUS LegacyBootPrepareDevice(const LEGACY_DEVICE_ROW& device);

// EFI_NOT_FOUND without a legacy BIOS. A null path leaves the choice of the device to it.
EFI_STATUS LegacyBoot(const EFI_DEVICE_PATH_PROTOCOL* device);
