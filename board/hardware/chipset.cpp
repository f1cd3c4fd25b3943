/*
 * Presents the processor, memory, chipset and SATA ports of the simulated board, partly through
 * mapped CPUID and registers and partly through protocols. InstallChipset loads gTuning first,
 * because the memory registers and the sensors take their values from it. Memory controller
 * registers are reached in two steps: a write to kSmnIndex leaves an address in gSmnAddress, and a
 * read of kSmnData answers for that address. Drives found on the machine are shown last, as ports
 * of the chipset.
 */
#include "board/hardware/chipset.h"

#include "base/device_path.h"
#include "base/protocols.h"
#include "base/text.h"
#include "base/variables.h"
#include "board/hardware/fans.h"
#include "board/hardware/sensors.h"
#include "board/registers.h"
#include "gui/pages/board/pci_space.h"
#include "platform/uefi/files.h"

namespace board {
namespace {

constexpr UINT32 kProcessorSignature = 0x81'0F10;
constexpr UINT32 kPackageType = 2;
constexpr UINT8 kGeneration = 3;
constexpr PciFunction kChipsetBridge = {0, 1, 2};
constexpr UINT8 kChipsetBus = 3;
constexpr CHIPSET_DATA kChipsetData = {.BridgeIndex = 6, .PciId = 0x43C6'1022};

TuningSettings gTuning;
UINT32 gSmnAddress;

UINT32 MemoryMegahertz() { return gTuning.MemoryMegahertz != kAuto ? gTuning.MemoryMegahertz : kModuleMegahertz; }

// Both controllers have a module, and the same timings.
UINT32 MemoryControllerRegister(UINT32 offset) {
  // Multiplying first keeps the precision of the integer division: 2400 MHz gives 7200 / 200 = 36.
  if (offset == kUmcClockRegister) return MemoryMegahertz() * 3 / 200;
  UINT32 value = 0;
  for (size_t i = 0; const MemoryTiming& timing : kMemoryTimings) {
    // Stored timings are matched to the table by position alone, so the index must advance on rows
    // of other registers too.
    const UINT32 chosen = gTuning.Timings[i++];
    // Timings that share a register are merged. With nominal values, offset 0x204 reads 17 | 39 <<
    // 8 | 17 << 16 | 17 << 24 = 0x11112711, and an offset that no row names reads 0.
    if (timing.Register == offset) value |= (chosen != kAuto ? chosen : timing.Nominal) << timing.Shift;
  }
  return value;
}

UINT32 SmnRegister(UINT32 address) {
  for (const UINT32 base : kUmcBases) {
    // The subtraction is unsigned, so an address below the base wraps to a huge number and one
    // comparison checks both ends of the range.
    if (address - base < 0x1000) return MemoryControllerRegister(address - base);
  }
  return 0;
}

void MapProcessorAndChipset() {
  constexpr UINT32 kExtendedFeatures = 0x8000'0001;
  // The leaf is read before it is replaced so that ECX and EDX keep their values.
  CPUID_RESULT processor = Cpuid(kExtendedFeatures);
  processor.Eax = kProcessorSignature;
  processor.Ebx = kPackageType << 28;
  MapCpuid(kExtendedFeatures, processor);

  MapRegisters({AddressSpace::Memory, kSmnIndex, 1, nullptr, [](UINT64, UINTN, UINT64 value) { gSmnAddress = value; }});
  MapRegisters({AddressSpace::Memory, kSmnData, 1, [](UINT64, UINTN) { return SmnRegister(gSmnAddress); }});
  MapRegisters(
      {AddressSpace::Memory, kChipsetBridge.Register(kPciSecondaryBus), 1, [](UINT64, UINTN) { return kChipsetBus; }});
}

EFI_STATUS EFIAPI GetCpuRecord(CPU_NAME_PROTOCOL*, UINTN, const CPU_NAME_RECORD** record) {
  static constexpr CPU_NAME_RECORD kRecord = {.Name = kProcessorName};
  *record = &kRecord;
  return EFI_SUCCESS;
}

EFI_STATUS EFIAPI GetModule(UINT8 slot, DIMM_RECORD* record) {
  if (slot >= kModuleCount) return EFI_NOT_FOUND;
  *record = {.Megabytes = kModuleMegabytes, .Megahertz = kModuleMegahertz};
  StoreWideText(record->Name, kModuleMaker);
  return EFI_SUCCESS;
}

EFI_STATUS EFIAPI GetPlatformItem(PLATFORM_INFO_PROTOCOL*, UINT32 item, UINT8* value) {
  if (item != PLATFORM_INFO_PROTOCOL::kPackageTypeItem) return EFI_NOT_FOUND;
  *value = kGeneration;
  return EFI_SUCCESS;
}

CPU_NAME_PROTOCOL gCpuName = {GetCpuRecord};
DIMM_INFO_PROTOCOL gDimms = {GetModule};
PLATFORM_INFO_PROTOCOL gPlatform = {nullptr, GetPlatformItem};
CHIPSET_INFO_PROTOCOL gChipset = {.Data = &kChipsetData};

// Shows one of the machine's drives as being on a SATA port of the chipset.
struct SataPort : EFI_DISK_INFO_PROTOCOL {
  UINT32 Channel;
  EFI_DISK_INFO_PROTOCOL* Drive = nullptr;
};

// The protocol pointer is the base of a SataPort, which lets the cast recover the port. Connect
// sets Drive before it publishes the port, so it is not null here.
EFI_STATUS EFIAPI IdentifyDrive(EFI_DISK_INFO_PROTOCOL* port, void* data, UINT32* size) {
  EFI_DISK_INFO_PROTOCOL* drive = static_cast<SataPort*>(port)->Drive;
  return drive->Identify(drive, data, size);
}

EFI_STATUS EFIAPI InquireDrive(EFI_DISK_INFO_PROTOCOL*, void*, UINT32*) { return EFI_NOT_FOUND; }

EFI_STATUS EFIAPI WhichPort(EFI_DISK_INFO_PROTOCOL* port, UINT32* channel, UINT32* device) {
  *channel = static_cast<SataPort*>(port)->Channel;
  *device = 0;
  return EFI_SUCCESS;
}

constexpr EFI_DISK_INFO_PROTOCOL kPortServices = {{}, InquireDrive, IdentifyDrive, nullptr, WhichPort};
// The channels that are wired to the connectors SATA6G_1 to SATA6G_4.
SataPort gPorts[] = {{kPortServices, 0}, {kPortServices, 1}, {kPortServices, 4}, {kPortServices, 5}};

EFI_STATUS Connect(SataPort& port, EFI_DISK_INFO_PROTOCOL* drive) {
  // A PCI node holds the function before the device.
  const UINT8 bridge[] = {kChipsetBridge.Function, kChipsetBridge.Device};
  // A multiplier port of 0xFFFF says that the drive is attached directly, and the last field is
  // the logical unit.
  const UINT16 connector[] = {static_cast<UINT16>(port.Channel), UINT16_MAX, 0};
  DevicePath path;
  path.Append({HARDWARE_DEVICE_PATH, HW_PCI_DP, bridge})
      .Append({MESSAGING_DEVICE_PATH, MSG_SATA_DP, BytesOf(connector)});
  // The handle refers to the path after this function has returned, so the path moves to pool
  // memory, and Release gives up ownership of it.
  PoolBuffer kept = PoolBuffer::CopyOf(path.View());
  if (!kept) return EFI_OUT_OF_RESOURCES;

  port.Drive = drive;
  EFI_HANDLE handle = nullptr;
  RETURN_IF_ERROR(InstallProtocol(handle, EFI_DEVICE_PATH_PROTOCOL::kGuid, kept.Release()));
  return InstallProtocol<EFI_DISK_INFO_PROTOCOL>(handle, port);
}

EFI_STATUS ConnectSataDrives() {
  std::span<SataPort> freePorts = gPorts;
  for (const EFI_HANDLE handle : LocateHandles<EFI_DISK_INFO_PROTOCOL>()) {
    auto* drive = HandleProtocol<EFI_DISK_INFO_PROTOCOL>(handle);
    // Ports are handed out in the order of gPorts, channels 0, 1, 4 and 5. Once they are used up,
    // further drives are passed over.
    if (freePorts.empty() || !DevicePath::OfHandle(handle).Find(MESSAGING_DEVICE_PATH, MSG_SATA_DP)) continue;
    UINT16 identity[256];
    // A drive that cannot identify itself uses up no port. The buffer holds the 512 bytes of ATA
    // identify data.
    if (UINT32 size = sizeof identity; EFI_ERROR(drive->Identify(drive, identity, &size))) continue;
    RETURN_IF_ERROR(Connect(freePorts.front(), drive));
    freePorts = freePorts.subspan(1);
  }
  return EFI_SUCCESS;
}

}  // namespace

EFI_STATUS InstallChipset() {
  gTuning = ReadVariableAs<TuningSettings>(kTuningName, kTuningGuid).value_or(TuningSettings{});
  MapProcessorAndChipset();
  // The fans come before the sensors, whose fan speeds are worked out from the fan registers.
  RETURN_IF_ERROR(InstallFans());
  RETURN_IF_ERROR(InstallSensors(gTuning));
  // The first install turns the null handle into a new one, and the next three protocols join it
  // there.
  EFI_HANDLE handle = nullptr;
  RETURN_IF_ERROR(InstallProtocol(handle, gCpuName));
  RETURN_IF_ERROR(InstallProtocol(handle, gDimms));
  RETURN_IF_ERROR(InstallProtocol(handle, gPlatform));
  RETURN_IF_ERROR(InstallProtocol(handle, gChipset));
  return ConnectSataDrives();
}

}  // namespace board
