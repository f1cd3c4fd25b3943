#include "gui/pages/board/storage_list.h"

#include <algorithm>
#include <array>

#include "base/byte_reader.h"
#include "base/device_path.h"
#include "base/protocols.h"
#include "engine/core/options/drive_names.h"
#include "gui/pages/board/board_info.h"
#include "gui/pages/board/board_text.h"
#include "gui/pages/board/pci_space.h"
#include "platform/runtime/processor.h"
#include "platform/uefi/files.h"
#include "platform/uefi/pci.h"

namespace {

constexpr UINT32 kM2Line = 4;

// What is on each connector; empty for nothing.
std::array<std::u16string, gBoardInfo.StorageEntryCount> gStorageLines;

struct ProcessorLayout {
  UINT32 Signature;
  PciFunction SataEntry;                      // the function on bus 0 with which its drives' paths begin
  std::optional<UINT8> SataFunctionBehindIt;  // when that is a bridge
  UINT32 M2Port;
  PciFunction ChipsetBridge;
};

constexpr ProcessorLayout kProcessors[] = {
    {0x66'0F00, {0, 0x11, 0}, std::nullopt, 1, {0, 2, 4}},
    {0x80'0F00, {0, 8, 1}, 2, 3, {0, 1, 3}},
    {0x81'0F00, {0, 8, 2}, 0, 1, {0, 1, 2}},
};

// By the chipset's bridge index.
constexpr PciFunction kBridges[] = {{0, 2, 1}, {0, 2, 2}, {0, 2, 3}, {0, 2, 4}, {0, 2, 5}, {0, 1, 1}, {0, 1, 2},
                                    {0, 1, 3}, {0, 1, 4}, {0, 1, 5}, {0, 1, 6}, {0, 1, 7}, {0, 3, 1}, {0, 3, 2},
                                    {0, 3, 3}, {0, 3, 4}, {0, 3, 5}, {0, 3, 6}, {0, 3, 7}, {0, 4, 1}};
constexpr UINT32 kChipsetIds[] = {0x43B0'1022, 0x43B1'1022, 0x43B2'1022, 0x43B3'1022, 0x43C6'1022};
constexpr UINT32 kChipsetSataIds[] = {0x43B5'1022, 0x43B6'1022, 0x43B7'1022, 0x43B8'1022, 0x43C8'1022, 0x43BD'1022};
constexpr UINT8 kChipsetSataFunction = 1;
constexpr UINT32 kLineOfChipsetPort[] = {0, 1, 4, 5, 2, 3, 6, 7};

bool Lists(std::span<const UINT32> ids, UINT32 id) { return std::ranges::find(ids, id) != ids.end(); }

const ProcessorLayout* FindProcessor() {
  constexpr UINT32 kDesktopPackage = 2;
  const CPUID_RESULT cpu = Cpuid(0x8000'0001);
  const auto* found = std::ranges::find(kProcessors, cpu.Eax & 0x0FFF'0F00, &ProcessorLayout::Signature);
  return found != std::end(kProcessors) && cpu.Ebx >> 28 == kDesktopPackage ? found : nullptr;
}

PciFunction Behind(PciFunction bridge, UINT8 function) {
  return {MmioRead<UINT8>(bridge.Register(kPciSecondaryBus)), 0, function};
}

PciFunction ProcessorSata(const ProcessorLayout& processor) {
  const auto function = processor.SataFunctionBehindIt;
  return function ? Behind(processor.SataEntry, *function) : processor.SataEntry;
}

std::optional<PciFunction> ChipsetSata() {
  const auto* chipset = LocateProtocol<CHIPSET_INFO_PROTOCOL>();
  const CHIPSET_DATA* data = chipset != nullptr ? chipset->Data : nullptr;
  if (data == nullptr || data->BridgeIndex >= std::size(kBridges) || !Lists(kChipsetIds, data->PciId)) return {};
  return Behind(kBridges[data->BridgeIndex], kChipsetSataFunction);
}

// An add-on controller in one of the chipset's slots.
bool IsSeparateStorageController(const DevicePath& path) {
  constexpr UINT16 kAhciClass = 0x0106;
  constexpr UINT16 kNvmeClass = 0x0108;
  const EFI_DEVICE_PATH_PROTOCOL* remaining = path.Get();
  EFI_HANDLE handle = nullptr;
  if (EFI_ERROR(gBootServices->LocateDevicePath(&EFI_PCI_IO_PROTOCOL::kGuid, &remaining, &handle))) return false;
  auto* pci = HandleProtocol<EFI_PCI_IO_PROTOCOL>(handle);
  UINTN segment = 0, bus = 0, device = 0, function = 0;
  if (pci == nullptr || EFI_ERROR(pci->GetLocation(pci, &segment, &bus, &device, &function))) return false;

  const PciFunction controller = {static_cast<UINT8>(bus), static_cast<UINT8>(device), static_cast<UINT8>(function)};
  const bool atChipsetPlace = device == 0 && function == kChipsetSataFunction;
  if (atChipsetPlace && Lists(kChipsetSataIds, MmioRead<UINT32>(controller.Register(kPciIds)))) return false;
  const auto deviceClass = MmioRead<UINT16>(controller.Register(kPciSubclass));
  return deviceClass == kAhciClass || deviceClass == kNvmeClass;
}

bool InIdeMode(EFI_PCI_ROOT_BRIDGE_IO_PROTOCOL& rootBridge, PciFunction sata) {
  constexpr UINT8 kIdeSubclass = 1;
  const UINT64 address = UINT64{sata.Bus} << 24 | sata.Device << 16 | sata.Function << 8 | kPciSubclass;
  UINT8 subclass = 0;
  Ignore(rootBridge.ConfigRead(&rootBridge, EfiPciWidthUint8, address, 1, &subclass));
  return subclass == kIdeSubclass;
}

UINT32 IdeLine(UINT32 channel, UINT32 device, PciFunction entry) {
  constexpr UINT8 kSecondIdeFunction = 5;
  UINT32 line = device + 2 * channel;
  if (line == 1 || line == 2) line = 3 - line;
  return entry.Function == kSecondIdeFunction ? line + 4 : line;
}

// The drive's answer to IDENTIFY.
class DriveIdentity {
  // Where it keeps what we show, counted in 16-bit words.
  static constexpr size_t kConfiguration = 0;
  static constexpr int kIsPacketDevice = 15;
  static constexpr size_t kModel = 27;  // two characters a word, the first in the high byte
  static constexpr size_t kModelWords = 20;
  static constexpr size_t kSectors = 60;  // 28-bit addresses
  static constexpr size_t kFeatureSets = 83;
  static constexpr int kHasWideAddresses = 10;
  static constexpr size_t kWideSectors = 100;  // 48-bit addresses
  static constexpr size_t kSectorSizes = 106;
  static constexpr int kSectorSizesValid = 14;
  static constexpr int kSectorSizesInvalid = 15;
  static constexpr int kHasLongSectors = 12;
  static constexpr size_t kLongSectorWords = 117;

 public:
  explicit DriveIdentity(EFI_DISK_INFO_PROTOCOL& disk) {
    UINT32 size = sizeof mWords;
    Ignore(disk.Identify(&disk, mWords, &size));
  }

  std::u16string Text() const {
    if (Bit(kConfiguration, kIsPacketDevice)) return Model() + u" ATAPI";
    const UINT64 tenths = CapacityInBytes() / 100'000'000;
    return FormatWideString(u"%s (%d.%dGB)", Model(), tenths / 10, tenths % 10);
  }

 private:
  bool Bit(size_t word, int bit) const { return mWords[word] >> bit & 1; }

  template <typename T>
  T Number(size_t firstWord) const {
    return ReadAt<T>(BytesOf(mWords), firstWord * sizeof(UINT16));
  }

  std::u16string Model() const {
    std::u16string model;
    for (const UINT16 word : std::span(mWords).subspan(kModel, kModelWords))
      model += {CHAR16(word >> 8), CHAR16(word & 0xFF)};
    return WithoutTrailingSpaces(model.c_str());
  }

  UINT64 CapacityInBytes() const {
    constexpr UINT64 kUsualSectorSize = 512;
    if (!Bit(kFeatureSets, kHasWideAddresses)) return Number<UINT32>(kSectors) * kUsualSectorSize;
    const bool longSectors = Bit(kSectorSizes, kSectorSizesValid) && !Bit(kSectorSizes, kSectorSizesInvalid) &&
                             Bit(kSectorSizes, kHasLongSectors);
    return Number<UINT64>(kWideSectors) *
           (longSectors ? Number<UINT32>(kLongSectorWords) * sizeof(UINT16) : kUsualSectorSize);
  }

  UINT16 mWords[256] = {};
};

}  // namespace

void StorageListBuild() {
  gStorageLines = {};
  const ProcessorLayout* processor = FindProcessor();
  auto* rootBridge = LocateProtocol<EFI_PCI_ROOT_BRIDGE_IO_PROTOCOL>();
  if (processor == nullptr || rootBridge == nullptr) return;

  for (const EFI_HANDLE handle : LocateHandles<EFI_DISK_INFO_PROTOCOL>()) {
    const DevicePath path = DevicePath::OfHandle(handle);
    const auto node = path.Find(HARDWARE_DEVICE_PATH, HW_PCI_DP);
    if (!node) continue;
    const PciFunction entry = {
        .Bus = 0, .Device = ReadAt<UINT8>(node->Data, 1), .Function = ReadAt<UINT8>(node->Data, 0)};
    const bool onChipset = entry == processor->ChipsetBridge;
    if (onChipset ? IsSeparateStorageController(path) : entry != processor->SataEntry) continue;
    const std::optional<PciFunction> sata = onChipset ? ChipsetSata() : ProcessorSata(*processor);
    if (!sata) return;

    auto* disk = HandleProtocol<EFI_DISK_INFO_PROTOCOL>(handle);
    UINT32 port = 0, device = 0;
    if (EFI_ERROR(disk->WhichIde(disk, &port, &device)) || port >= std::size(kLineOfChipsetPort)) continue;
    const UINT32 processorLine = port == processor->M2Port ? kM2Line : port;
    const UINT32 ahciLine = onChipset ? kLineOfChipsetPort[port] : processorLine;
    const UINT32 line = InIdeMode(*rootBridge, *sata) ? IdeLine(port, device, entry) : ahciLine;
    if (line < gStorageLines.size()) gStorageLines[line] = DriveIdentity(*disk).Text();
  }
}

std::u16string GetStorageEntry(UINT8 line) {
  if (line >= gStorageLines.size()) return {};
  const std::u16string label = line == kM2Line ? u"M.2" : FormatWideString(u"SATA6G_%d", line + 1);
  return LabelledLine(label, gStorageLines[line].empty() ? NotAvailable() : gStorageLines[line]);
}
