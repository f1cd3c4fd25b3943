// Whatever the drives answer to IDENTIFY, and wherever they say they are, each connector gets a short line.
#include <cstdlib>

#include "base/byte_reader.h"
#include "base/byte_writer.h"
#include "base/protocols.h"
#include "gui/pages/board/board_info.h"
#include "gui/pages/board/storage_list.h"
#include "platform/uefi/files.h"
#include "platform/uefi/pci.h"
#include "tests/fuzz/fuzz_target.h"
#include "tests/support/machine.h"

namespace {

constexpr size_t kDrives = 6;
// As a first byte this means channel 15, device 0, with IDENTIFY working and no IDE mode. The
// device paths only have ports 0 to 5.
constexpr UINT8 kNoPort = 0x0F;

// Even drives are on the processor's SATA function, odd ones behind the chipset's bridge.
struct Drive : EFI_DISK_INFO_PROTOCOL {
  // Copies no more than the caller has room for and reports the copied length. An answer of 120
  // bytes to a request for 512 sets the size to 120 and leaves the rest of the buffer untouched.
  static EFI_STATUS EFIAPI Answer(This self, void* data, UINT32* size) {
    const Drive& drive = *static_cast<Drive*>(self);
    if (drive.Fails) return EFI_DEVICE_ERROR;
    *size = std::min<UINT32>(*size, drive.Identity.size());
    CopyBytes({static_cast<UINT8*>(data), *size}, drive.Identity);
    return EFI_SUCCESS;
  }
  static EFI_STATUS EFIAPI Place(This self, UINT32* channel, UINT32* device) {
    std::tie(*channel, *device) = static_cast<Drive*>(self)->Where;
    return EFI_SUCCESS;
  }

  // Channel first, then device, in the order in which Place hands them out.
  std::pair<UINT32, UINT32> Where;
  bool Fails = false;
  std::vector<UINT8> Identity;
};

// Bits 0 to 3 of a drive's first byte give its channel and bit 4 the device on it; bit 5 makes IDENTIFY fail, and bit 6
// puts its controller in IDE mode. Two bytes give the length of its answer, which follows.
Drive gDrives[kDrives];
// Indexed by a drive's number modulo 2: 0 is the processor's controller, 1 the chipset's.
bool gIdeMode[2];

// Looks the mode up at the time of the call, so a change to gIdeMode shows at once. Addresses
// other than the two below get kAhci.
EFI_STATUS EFIAPI ReadSubclass(EFI_PCI_ROOT_BRIDGE_IO_PROTOCOL*, EFI_PCI_WIDTH, UINT64 address, UINTN, void* value) {
  constexpr UINT64 kProcessorSata = 0x0A, kChipsetSata = 0x03'00'01'0A;
  constexpr UINT8 kIde = 1, kAhci = 6;
  *static_cast<UINT8*>(value) =
      (address == kProcessorSata && gIdeMode[0]) || (address == kChipsetSata && gIdeMode[1]) ? kIde : kAhci;
  return EFI_SUCCESS;
}
EFI_PCI_ROOT_BRIDGE_IO_PROTOCOL gRootBridge = {.ConfigRead = ReadSubclass};

// Loads the driver and installs the protocols once. Later inputs only rewrite gDrives and
// gIdeMode, which the installed callbacks read.
Machine& Prepared() {
  static Machine* machine;
  if (machine) return *machine;
  machine = new Machine;
  if (EFI_ERROR(machine->LoadDriver()) || EFI_ERROR(InstallProtocol(gRootBridge))) std::abort();
  for (size_t i = 0; i < kDrives; ++i) {
    gDrives[i].Identify = Drive::Answer;
    gDrives[i].WhichIde = Drive::Place;
    const bool onChipset = i % 2 != 0;
    const UINT8 pci[] = {2, UINT8(onChipset ? 1 : 8)};  // function, device
    // Port, port multiplier and logical unit; UINT16_MAX says that the drive is attached to the
    // port directly.
    const UINT16 port[] = {UINT16(i), UINT16_MAX, 0};
    // Static because the installed protocols keep pointing to these paths after the function
    // returns.
    static DevicePath paths[kDrives];
    paths[i].Append({HARDWARE_DEVICE_PATH, HW_PCI_DP, pci}).Append({MESSAGING_DEVICE_PATH, MSG_SATA_DP, BytesOf(port)});
    // A null handle makes the first installation create one. The second then puts the disk info on
    // that same handle, which ties a drive to its path.
    EFI_HANDLE handle = nullptr;
    if (EFI_ERROR(InstallProtocol(handle, EFI_DEVICE_PATH_PROTOCOL::kGuid, paths[i].Get())) ||
        EFI_ERROR(InstallProtocol<EFI_DISK_INFO_PROTOCOL>(handle, gDrives[i])))
      std::abort();
  }
  return *machine;
}

// What a drive of this model and size answers, as the ATA command set lays it out.
std::vector<UINT8> Identity(std::string model, UINT64 sectors, UINT32 sectorWords, bool packet) {
  UINT16 words[256] = {};
  model.resize(40, ' ');
  // The earlier character of each pair goes in the high byte, so "Sa" becomes 0x5361. The resize
  // above pads or cuts the model to the 40 characters read here.
  for (size_t i = 0; i < 20; ++i) words[27 + i] = UINT8(model[2 * i]) << 8 | UINT8(model[2 * i + 1]);
  if (packet) words[0] = 0x8580;
  // Counts beyond 32 bits are capped: 7,814,037,168 sectors give 0xFFFF in both words, and the
  // true count stands in words 100 to 103.
  words[60] = static_cast<UINT16>(std::min<UINT64>(sectors, UINT32_MAX));
  words[61] = static_cast<UINT16>(std::min<UINT64>(sectors, UINT32_MAX) >> 16);
  // Bit 14 marks the word as valid and bit 10 reports 48-bit addressing, to which the count in
  // words 100 to 103 belongs.
  words[83] = 1 << 14 | 1 << 10;
  for (size_t i = 0; i < 4; ++i) words[100 + i] = static_cast<UINT16>(sectors >> (16 * i));
  // Sectors of 256 words, or 512 bytes, need no statement. For 2048 words, or 4096 bytes, the size
  // goes in words 117 and 118, low half first.
  if (sectorWords != 256) {
    words[106] = 1 << 14 | 1 << 12;
    words[117] = static_cast<UINT16>(sectorWords), words[118] = static_cast<UINT16>(sectorWords >> 16);
  }
  const Bytes bytes = BytesOf(words);
  return {bytes.begin(), bytes.end()};
}

std::vector<UINT8> Shortened(std::vector<UINT8> identity, size_t size) {
  identity.resize(size);
  return identity;
}

// Writes the layout that the target reads back, always filling all six places. With three drives
// given, three empty entries follow.
Seeds Drives(std::initializer_list<std::pair<UINT8, std::vector<UINT8>>> drives) {
  ByteWriter input;
  for (const auto& [place, identity] : drives) input.Write(place).Write(UINT16(identity.size())).Append(identity);
  for (size_t unused = drives.size(); unused < kDrives; ++unused) input.Write(kNoPort).Write(UINT16{0});
  return {input.Take()};
}

}  // namespace

Seeds MakeSeeds() {
  Seeds seeds;
  // A drive's position picks its controller, so 0x11 in third place is channel 1, device 1 on the
  // processor's. The answer cut to 120 bytes ends after word 59: the model is whole, but the
  // sector counts are gone.
  for (const auto& seed : {
           Drives({{0x00, Identity("Samsung SSD 860 EVO 500GB", 976'773'168, 256, false)},
                   {0x00, Identity("WDC WD40EFRX-68N32N0", 7'814'037'168, 2048, false)},
                   {0x11, Identity("HL-DT-ST DVDRAM GH24NSD1", 0, 256, true)}}),
           Drives({{0x40, Identity("ST3250318AS", 488'397'168, 256, false)},
                   {0x41, Identity("Maxtor 6Y080L0", 160'086'528, 256, false)},
                   {0x50, Identity("QEMU HARDDISK", 2'097'152, 256, false)}}),
           Drives({{0x00, {}}, {0x05, Shortened(Identity("Short answer", 1000, 256, false), 120)}, {0x20, {}}}),
       }) {
    seeds.insert(seeds.end(), seed.begin(), seed.end());
  }
  return seeds;
}

extern "C" int LLVMFuzzerTestOneInput(const UINT8* data, size_t size) {
  Prepared();
  ByteReader input({data, size});
  // Cleared for each input because the loop only ever sets them: one drive with bit 6 puts the
  // controller it shares with two others in IDE mode.
  gIdeMode[0] = gIdeMode[1] = false;
  for (Drive& drive : gDrives) {
    const UINT8 place = input.Byte();
    drive.Where = {place & 0x0F, place >> 4 & 1};
    drive.Fails = place & 0x20;
    gIdeMode[(&drive - gDrives) % 2] |= (place & 0x40) != 0;
    const Bytes identity = input.Bytes(std::min<UINTN>(input.LittleEndian16(), input.Remaining()));
    drive.Identity.assign(identity.begin(), identity.end());
  }
  // Has to follow the loop, as the callbacks answer from what it stored.
  StorageListBuild();
  // Runs one past the count, so an index without an entry must give a short line as well.
  for (UINT8 line = 0; line < gBoardInfo.StorageEntryCount + 1; ++line) {
    if (GetStorageEntry(line).size() > 200) std::abort();
  }
  return 0;
}
