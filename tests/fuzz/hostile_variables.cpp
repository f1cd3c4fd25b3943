/*
 * Builds inputs of the form "@@Name=bytes" and applies them to one shared machine. Survey runs
 * setup and then a boot with GetVariable replaced, and fills gKnown with the names asked for and
 * the contents of the store. The seeds take their values from that map, and AssignVariables takes
 * GUIDs and attributes from it, so the survey has to come before both. MachineWithVariables then
 * puts the variables back, cuts the power on all but its first call, and stores the input.
 */
#include "tests/fuzz/hostile_variables.h"

#include <zlib.h>

#include <map>

#include "base/text.h"
#include "engine/core/options/legacy_groups.h"
#include "host/device_paths.h"
#include "tests/support/legacy_bios.h"
#include "tests/support/load_option.h"
#include "tests/support/used_board.h"
#include "tools/hii/blob.h"

using tools::Blob, tools::Pack;

namespace {

constexpr std::string_view kMarker = "@@";

struct Known {
  EFI_GUID Guid;
  UINT32 Attributes = kStoredRuntime;
  Blob Value = Pack(UINT8{1});
};
// Filled once, by Survey. A name that is missing here gets the global variable GUID and the
// default attributes when an input assigns it.
std::map<std::string, Known> gKnown;
EFI_RUNTIME_SERVICES gStore;
LegacyBios* gLegacyBios;

std::string NameOf(std::u16string_view name) { return {name.begin(), name.end()}; }

// Notes the name even if the variable turns out not to exist. try_emplace leaves an existing entry
// alone, so reads during the boot do not replace the values that Survey copied from the store.
EFI_STATUS EFIAPI NoteRead(const CHAR16* name, const EFI_GUID* guid, UINT32* attributes, UINTN* size, void* data) {
  gKnown.try_emplace(NameOf(name), Known{*guid});
  return gStore.GetVariable(name, guid, attributes, size, data);
}

Machine& FurnishedMachine() {
  delete gLegacyBios;
  Machine& machine = FreshMachine();
  InstallSystems(machine);
  gLegacyBios = new LegacyBios(machine);
  return machine;
}

// A visit to setup tells which variables there are, and what sound ones hold.
void Survey() {
  if (!gKnown.empty()) return;
  Machine& machine = FurnishedMachine();
  // The copy has to be taken before the entry is replaced: NoteRead calls through it, and would
  // otherwise call itself.
  gStore = *gRuntimeServices;
  gRuntimeServices->GetVariable = NoteRead;
  machine.EnterSetup();
  machine.Choose(u"Fast Boot", u"Disabled");
  machine.Activate(u"Save as User Defaults");
  machine.Press(Key::Enter, Key::F10, Key::Enter);
  for (const auto& variable : machine.Variables().All()) {
    gKnown[NameOf(variable.Name)] = {variable.Guid, variable.Attributes, variable.Data};
  }
  Machine& booting = FurnishedMachine();
  gRuntimeServices->GetVariable = NoteRead;
  booting.PowerOn();
  booting.WaitUntil(SystemRuns);
}

// Assign("BootNext", Pack(UINT16{3})) gives "@@BootNext=" followed by the bytes 03 00.
Blob Assign(const std::string& name, const Blob& value) {
  const std::string head = std::string(kMarker) + name + '=';
  return Pack(Blob(head.begin(), head.end()), value);
}

Blob Option(const DevicePath& path) {
  return Pack(Assign("Boot0003", LoadOption(u"Other", path, 1, BytesOf(u"quiet"))),
              Assign("BootNext", Pack(UINT16{3})));
}

Blob HotKey() {
  const Blob& option = gKnown.at("Boot0001").Value;
  const UINT32 crc = crc32(0, option.data(), option.size());
  // The top two bits of the key data count the keys, so 1 << 30 announces the one EFI_INPUT_KEY at
  // the end. The checksum covers the whole value of Boot0001 and no longer matches if that value
  // changes.
  return Assign("Key0000", Pack(UINT32{1} << 30, crc, UINT16{1}, EFI_INPUT_KEY{SCAN_DELETE, 0}));
}

Blob SignatureLists() {
  // 48 is the size of the whole list: a 16-byte GUID, three 4-byte sizes and one entry of 20
  // bytes.
  const Blob list = Pack(Guid("A5C059A1-94E4-4AA7-87B5-AB155C2BF072"), UINT32{48}, UINT32{0}, UINT32{20}, Blob(20, 7));
  return Pack(Assign("PK", list), Assign("PKDefault", list), Assign("db", Pack(list, list)), Assign("dbDefault", list));
}

Blob LegacyOrder() {
  ByteWriter order;
  LegacyGroup{LegacyBios::kHardDisk, {2, 1, 3, 0xFF04}}.AppendTo(order);
  const UINT32 type = LegacyBios::kHardDisk;
  return Pack(Option(DevicePath().Append({BBS_DEVICE_PATH, BBS_BBS_DP, BytesOf(type)})),
              Assign("LegacyDevOrder", Pack(order.View())), Assign("DefaultLegacyDevOrder", Pack(order.View())),
              Assign("DisabledDevs", Pack(gLegacyBios->Paths[4].View())));
}

}  // namespace

Seeds VariableSeeds() {
  Survey();
  const Blob anyUsbDevice(7, 0xFF);
  Seeds seeds = {
      Option(Partition(0x1234).AppendFile(u"\\Daily OS")),
      Option(DevicePath().Append({MESSAGING_DEVICE_PATH, MSG_USB_CLASS_DP, anyUsbDevice})),
      Option(host::PciPath(9, 0)),
      Pack(Assign("Driver0000", gKnown.at("Boot0001").Value), Assign("DriverOrder", Pack(UINT16{0}))),
      HotKey(),
      SignatureLists(),
      LegacyOrder(),
  };
  // A name that was asked for but never stored has the one-byte value 1.
  for (const auto& [name, known] : gKnown) seeds.push_back(Assign(name, known.Value));
  return seeds;
}

Machine& FurnishedOnce() {
  Survey();
  // The survey furnishes machines too, and each of them replaces gLegacyBios, so the machine that
  // is kept has to be made after it.
  static Machine* machine = &FurnishedMachine();
  return *machine;
}

void AssignVariables(Machine& machine, Bytes input) {
  const std::string_view text(reinterpret_cast<const char*>(input.data()), input.size());
  // In "@@A=12@@B=3" the first '=' is at 3, which gives the name "A"; the next marker is at 6, so
  // the value is the 6 - 3 - 1 = 2 bytes from 4. A value may hold '=' but not the marker. Without
  // a marker, start is npos and the loop does not run.
  for (size_t start = text.find(kMarker), equals; (equals = text.find('=', start)) != text.npos;) {
    const std::string name(text.substr(start + kMarker.size(), equals - start - kMarker.size()));
    // Moves on before the name is judged, or a rejected name would be read again forever.
    start = std::min(text.find(kMarker, equals), text.size());
    if (name.empty() || name.find('\0') != name.npos) continue;
    const Known known = gKnown.contains(name) ? gKnown.at(name) : Known{EFI_GLOBAL_VARIABLE};
    machine.Variables().Set(Widen(name), known.Guid, input.subspan(equals + 1, start - equals - 1), known.Attributes);
  }
}

void CutPower(Machine& machine) {
  machine.PowerCycle();
  host::Memory::FreeAbandoned();
  // The disks have new handles, and the legacy BIOS must learn them.
  for (size_t row = 1; row < std::size(gLegacyBios->Rows); ++row) {
    // LocateDevicePath moves the pointer that it is given, so it gets a local one and the stored
    // path stays whole.
    const EFI_DEVICE_PATH_PROTOCOL* rest = gLegacyBios->Paths[row].Get();
    EFI_HANDLE handle = nullptr;
    Ignore(gBootServices->LocateDevicePath(&EFI_BLOCK_IO_PROTOCOL::kGuid, &rest, &handle));
    gLegacyBios->Rows[row].Handle = handle;
  }
  Ignore(InstallProtocol<EFI_LEGACY_BIOS_PROTOCOL>(*gLegacyBios));
  RemovePictures(machine);
}

Machine& MachineWithVariables(Bytes input) {
  static bool used = false;
  Machine& machine = FurnishedOnce();
  RestoreVariables(machine);
  // exchange gives false on the first call only, when the machine is still new and just has to
  // lose its pictures.
  std::exchange(used, true) ? CutPower(machine) : RemovePictures(machine);
  AssignVariables(machine, input);
  return machine;
}
