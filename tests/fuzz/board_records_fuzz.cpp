// Whatever the board's other drivers report of the processor, the memory modules and their profiles, and the chipset,
// what the pages make of it is read from inside those records.
#include <cstdlib>

#include "base/byte_reader.h"
#include "base/byte_writer.h"
#include "base/protocols.h"
#include "gui/pages/board/board_info.h"
#include "gui/pages/board/storage_list.h"
#include "gui/pages/easy/summary_panels.h"
#include "gui/pages/model/page_tree.h"
#include "gui/pages/model/skin.h"
#include "platform/uefi/board_info.h"
#include "tests/fuzz/fuzz_target.h"
#include "tests/support/machine.h"
#include "tools/hii/blob.h"

using tools::Blob, tools::Pack;

namespace {

constexpr auto kPanels = skin::Style(skin::At(0, 0));
constexpr size_t kSlots = 3;
constexpr size_t kNameBytes = sizeof MEMORY_PROFILE_INFO_PROTOCOL::ProfileName;

// The input, in this order: a status byte and a record for each slot, the profiles' state, selection and name, the
// chipset's record, the package type, and last the processor's name, which is a C string.
struct Reports {
  UINT8 ModuleFound[kSlots];
  DIMM_RECORD Modules[kSlots];
  UINT8 ProfileState, ProfileSelection;
  CHIPSET_DATA Chipset;
  UINT8 PackageType;
  std::string ProcessorName;
} gReports;

EFI_STATUS EFIAPI GetModule(UINT8 slot, DIMM_RECORD* record) {
  if (slot >= kSlots || gReports.ModuleFound[slot] & 1) return EFI_NOT_FOUND;
  *record = gReports.Modules[slot];
  return EFI_SUCCESS;
}

EFI_STATUS EFIAPI GetCpuRecord(CPU_NAME_PROTOCOL*, UINTN, const CPU_NAME_RECORD** record) {
  static CPU_NAME_RECORD shown;
  shown.Name = gReports.ProcessorName.c_str();
  *record = &shown;
  return EFI_SUCCESS;
}

EFI_STATUS EFIAPI GetPlatformItem(PLATFORM_INFO_PROTOCOL*, UINT32, UINT8* value) {
  *value = gReports.PackageType;
  return EFI_SUCCESS;
}

UINT8 EFIAPI GetProfileState() { return gReports.ProfileState; }
void EFIAPI SetProfileSelection(UINT8 option) { gReports.ProfileSelection = option; }
void EFIAPI GetProfileSelection(UINT8* option) { *option = gReports.ProfileSelection; }

template <typename Protocol>
void Replace(Protocol& ours) {
  const auto handles = LocateHandles<Protocol>();
  if (!handles.empty() && EFI_ERROR(UninstallProtocol(handles[0], *LocateProtocol<Protocol>()))) std::abort();
  if (EFI_ERROR(InstallProtocol(ours))) std::abort();
}

// The profiles' protocol is allocated to its size, so that a read past its name is caught.
MEMORY_PROFILE_INFO_PROTOCOL* gProfiles;
CHIPSET_INFO_PROTOCOL gChipset = {.Data = &gReports.Chipset};

void Prepare() {
  static Machine* machine;
  if (machine) return;
  machine = new Machine;
  if (EFI_ERROR(machine->LoadDriver())) std::abort();
  static CPU_NAME_PROTOCOL name = {GetCpuRecord};
  static DIMM_INFO_PROTOCOL modules = {GetModule};
  static PLATFORM_INFO_PROTOCOL platform = {nullptr, GetPlatformItem};
  gProfiles = new MEMORY_PROFILE_INFO_PROTOCOL{GetProfileState, SetProfileSelection, GetProfileSelection, {}};
  Replace(name), Replace(modules), Replace(platform), Replace(*gProfiles), Replace(gChipset);
  BoardInfoInit();
}

Blob Module(std::u16string_view name, UINT64 megabytes, UINT64 megahertz) {
  DIMM_RECORD record{.Megabytes = megabytes, .Megahertz = megahertz};
  name.copy(record.Name, std::size(record.Name));
  return ByteWriter().Write(UINT8{0}).Write(record).Take();
}

Blob Absent() { return Pack(UINT8{1}, Blob(sizeof(DIMM_RECORD))); }

Blob Named(std::u16string_view name) {
  ByteWriter bytes;
  for (size_t i = 0; i < kNameBytes / sizeof(CHAR16); ++i) bytes.Write(CHAR16(i < name.size() ? name[i] : 0));
  return bytes.Take();
}

}  // namespace

Seeds MakeSeeds() {
  const CHIPSET_DATA chipset = {.BridgeIndex = 6, .PciId = 0x43C6'1022};
  const auto seed = [&](Blob modules, UINT8 state, std::u16string_view profile, UINT8 type, std::string_view cpu) {
    return ByteWriter()
        .Append(modules)
        .Write(state)
        .Write(UINT8{0})
        .Append(Named(profile))
        .Write(chipset)
        .Write(type)
        .Append(ElementBytes(cpu))
        .Take();
  };
  return {
      seed(Pack(Module(u"Norland", 8192, 2400), Module(u"Norland", 8192, 2400), Absent()), 3,
           u"DDR4-3200 16-18-18-38 1.35V", 0x83, "AMD Ryzen 5 3400G with Radeon Vega Graphics"),
      seed(Pack(Module(std::u16string(60, u'M'), ~UINT64{0}, ~UINT64{0}), Absent(), Module(u"", 0, 0)), 2,
           std::u16string(40, u'P'), 0x02, std::string(80, 'x')),
  };
}

extern "C" int LLVMFuzzerTestOneInput(const UINT8* data, size_t size) {
  Prepare();
  ByteReader input({data, size});
  for (size_t slot = 0; slot < kSlots; ++slot) {
    gReports.ModuleFound[slot] = input.Byte();
    gReports.Modules[slot] = input.Read<DIMM_RECORD>();
  }
  gReports.ProfileState = input.Byte();
  gReports.ProfileSelection = input.Byte();
  CopyBytes(MutableBytesOf(gProfiles->ProfileName), input.Bytes(kNameBytes));
  gReports.Chipset = input.Read<CHIPSET_DATA>();
  gReports.PackageType = input.Byte();
  const Bytes name = input.Bytes(input.Remaining());
  gReports.ProcessorName.assign(name.begin(), name.end());

  for (UINT8 slot = 0; slot <= kSlots; ++slot) {
    if (GetDimmText(slot).size() > 200) std::abort();
  }
  if (GetSummaryText(SummaryText::CpuName).value_or(u"").size() > 200) std::abort();
  for (const UINT16 item : {1909, 1977, 2175}) {
    for (UINT8 column = 0; column < 3; ++column) (void)FormatDramValue(item, column), (void)IsDramTimingItem(item);
  }
  StorageListBuild();
  PAGE_ITEM_NODE* root = nullptr;
  PageTreeBuild(root, item::Group(kPanels, {InformationPanel(), MemoryPanel(), StoragePanel()}));
  PageTreeForEach(*root, [](PAGE_ITEM_NODE& node) {
    if (node.GetValue) (void)node.GetValue();
  });
  PageTreeFree(root);
  PageTreeReleaseFreed();
  return 0;
}
