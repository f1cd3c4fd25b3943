// Whatever the legacy BIOS's table of devices and its IDENTIFY answers hold, the legacy options can be listed, named,
// edited, saved and booted.
#include <cstdlib>

#include "base/byte_reader.h"
#include "base/byte_writer.h"
#include "base/format.h"
#include "base/protocols.h"
#include "engine/boot/boot_menu.h"
#include "engine/core/options/boot_options.h"
#include "engine/core/options/legacy_devices.h"
#include "engine/core/options/legacy_groups.h"
#include "engine/core/options/legacy_order.h"
#include "engine/core/options/option_family.h"
#include "engine/core/upper_layers.h"
#include "engine/core/variables/defaults.h"
#include "engine/core/variables/variable_cache.h"
#include "host/device_paths.h"
#include "platform/runtime/processor.h"
#include "platform/uefi/legacy_bios.h"
#include "tests/fuzz/fuzz_target.h"
#include "tests/support/load_option.h"
#include "tests/support/machine.h"

namespace {

constexpr size_t kMostRows = 40;
constexpr size_t kMostChannels = 4;
constexpr size_t kDisks = 6;
// Where the input's description text lies in low memory, as a real-mode pointer.
constexpr UINT16 kTextSegment = 0xF000, kTextOffset = 0x100;
constexpr size_t kTextSize = 64;

// The input is a count of rows and one of channels, the text, the rows and the channels. A row's handle is replaced by
// one of the disks', or none, as its first byte says.
class TableOfDevices : public EFI_LEGACY_BIOS_PROTOCOL {
 public:
  TableOfDevices() {
    LegacyBoot = [](EFI_LEGACY_BIOS_PROTOCOL*, const EFI_DEVICE_PATH_PROTOCOL*, UINT32, void*)
                     EFIAPI { return EFI_NOT_FOUND; };
    GetBbsInfo = [](EFI_LEGACY_BIOS_PROTOCOL* self, UINT16* channelCount, HDD_INFO** channels, UINT16* rowCount,
                    BBS_TABLE** rows) EFIAPI {
      auto& table = *static_cast<TableOfDevices*>(self);
      *channelCount = table.Channels.size(), *channels = table.Channels.data();
      *rowCount = table.Rows.size(), *rows = table.Rows.data();
      return EFI_SUCCESS;
    };
  }

  std::vector<BBS_TABLE> Rows;
  std::vector<HDD_INFO> Channels;
  EFI_HANDLE Disks[kDisks] = {};
} gTable;

void SetOption(Machine& machine, UINT16 number, UINT32 type) {
  const DevicePath group = DevicePath().Append({BBS_DEVICE_PATH, BBS_BBS_DP, BytesOf(type)});
  machine.Variables().Set(FormatWideString(u"Boot%04X", number), EFI_GLOBAL_VARIABLE,
                          LoadOption(u"Group", group, BOOT_OPTION_RECORD::kActive, {}));
}

Machine& Prepared() {
  static Machine* machine;
  if (machine) return *machine;
  machine = new Machine;
  for (size_t disk = 0; disk < kDisks; ++disk) {
    const UINT8 position[] = {UINT8(disk / 2 % 2), UINT8(disk % 2), UINT8(disk), 0};
    const DevicePath path = disk < 4 ? host::PciPath(1, 1).Append({MESSAGING_DEVICE_PATH, MSG_ATAPI_DP, position})
                                     : host::UsbPortPath(UINT8(disk));
    host::Disk& drive = machine->AttachDisk(path, disk >= 4);
    drive.Media.MediaPresent = disk % 3 == 0;
    gTable.Disks[disk] = drive.Handle;
  }
  if (EFI_ERROR(machine->LoadDriver()) || EFI_ERROR(InstallProtocol<EFI_LEGACY_BIOS_PROTOCOL>(gTable))) std::abort();
  gPostUi.ShowMessageBox = [](const CHAR16*, const CHAR16*, MessageBoxType, UINT8* answer) EFIAPI {
    *answer = 0;
    return EFI_SUCCESS;
  };
  SetOption(*machine, 1, UINT32(BbsDeviceType::HardDisk));
  SetOption(*machine, 3, UINT32(BbsDeviceType::CdRom));
  SetOption(*machine, 4, UINT32(BbsDeviceType::Usb));
  const UINT16 order[] = {1, 3, 4};
  machine->Variables().Set(u"BootOrder", EFI_GLOBAL_VARIABLE, BytesOf(order));
  ByteWriter groups;
  LegacyGroup{UINT32(BbsDeviceType::HardDisk), {1, 2, 0xFF03}}.AppendTo(groups);
  LegacyGroup{UINT32(BbsDeviceType::CdRom), {5}}.AppendTo(groups);
  LegacyGroup{UINT32(BbsDeviceType::Usb), {6, 7}}.AppendTo(groups);
  machine->Variables().Set(u"LegacyDevOrder", kLegacyDevOrderGuid, groups.View());
  machine->Variables().Set(u"DefaultLegacyDevOrder", kDefaultLegacyDevOrderGuid, groups.View());
  return *machine;
}

}  // namespace

Seeds MakeSeeds() {
  const auto row = [](UINT16 priority, BbsDeviceType type, UINT8 disk, bool described = false) {
    BBS_TABLE row{.BootPriority = priority, .Bus = 0, .Device = 1, .Function = 1, .DeviceType = type};
    if (described) row.DescriptionOffset = kTextOffset, row.DescriptionSegment = kTextSegment;
    row.AssignedDriveNumber = 0x80 + disk;
    row.Handle = reinterpret_cast<EFI_HANDLE>(UINTN{disk});
    return row;
  };
  HDD_INFO channels[2] = {};
  channels[1].Identify[0][76] = 0x4;
  channels[0].Identify[1][76] = 0xFFFF;
  const BBS_TABLE rows[] = {
      row(BBS_TABLE::kIgnore, BbsDeviceType::Floppy, 0),
      row(0, BbsDeviceType::HardDisk, 1),
      row(1, BbsDeviceType::HardDisk, 2),
      row(2, BbsDeviceType::HardDisk, 3, true),
      row(BBS_TABLE::kDoNotBoot, BbsDeviceType::CdRom, 4),
      row(3, BbsDeviceType::CdRom, 0),
      row(4, BbsDeviceType::Usb, 5),
      row(5, BbsDeviceType::Usb, 6),
      row(BBS_TABLE::kUnprioritized, BbsDeviceType::Bev, 0),
  };
  std::string text = "ATAPI CD-ROM drive of an option ROM";
  text.resize(kTextSize);
  ByteWriter seed;
  seed.Write(UINT8(std::size(rows))).Write(UINT8(std::size(channels))).Append(ElementBytes(text));
  for (const BBS_TABLE& entry : rows) seed.Write(entry);
  for (const HDD_INFO& channel : channels) seed.Write(channel);
  return {seed.Take()};
}

extern "C" int LLVMFuzzerTestOneInput(const UINT8* data, size_t size) {
  Machine& machine = Prepared();
  RestoreVariables(machine);
  ByteReader input({data, size});
  gTable.Rows.resize(std::min<size_t>(input.Byte(), kMostRows));
  gTable.Channels.resize(std::min<size_t>(input.Byte(), kMostChannels));
  const Bytes text = input.Bytes(kTextSize);
  for (size_t i = 0; i < kTextSize; ++i)
    MmioWrite<UINT8>(kTextSegment * 16 + kTextOffset + i, i < text.size() ? text[i] : 0);
  for (BBS_TABLE& row : gTable.Rows) {
    row = input.Read<BBS_TABLE>();
    const auto disk = reinterpret_cast<UINTN>(row.Handle) & 0xFF;
    row.Handle = disk < kDisks ? gTable.Disks[disk] : nullptr;
  }
  for (HDD_INFO& channel : gTable.Channels) channel = input.Read<HDD_INFO>();

  BootOptionsBuild();
  if (EFI_ERROR(VarCacheLoadAll())) return 0;
  for (UINTN group = 0; group < 3; ++group) BootOptionSelectLegacyGroup(group);
  for (UINTN entry = 0; entry < BootMenuCountEntries(); ++entry) {
    if (BootMenuGetEntryName(entry).value_or(u"").size() > 100) std::abort();
  }
  const BbsTable table = [] {
    BbsTable read;
    Ignore(read.Read());
    return read;
  }();
  for (size_t index = 0; index <= table.Rows.size(); ++index) {
    if (LegacyDeviceName(table, static_cast<UINT16>(index)).size() > 50) std::abort();
  }
  Ignore(LegacyOrderSave());
  Ignore(DefaultsLoadBootOrders());
  Ignore(LegacyOrderMergeDefaults(gVarCacheStdDefaults[SETUP_VAR_LEGACY_DEV_ORDER].Span()));
  Ignore(LegacyBootPrepare(kBootFamily.StoredOrder()));
  for (const UINT16 number : kBootFamily.StoredOrder()) {
    const BOOT_OPTION_RECORD* option = BootOptionFind(number);
    if (option && !option->Devices.empty()) Ignore(LegacyBootPrepareDevice(option->Devices.back()));
  }
  return 0;
}
