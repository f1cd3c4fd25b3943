/*
 * Checks which boot options the board makes, keeps and drops, and how it orders them. Each test
 * seeds a simulated machine's variables and disks, lets the board start or only prepare itself,
 * and then reads back the Boot#### variables, BootOrder or the images started. The variables
 * outlast a restart and a power cycle, so a second start shows whether the board recognises what
 * it stored at the first.
 */
#include "board/boot_options.h"

#include <gmock/gmock.h>

#include "board/setup/stored_settings.h"
#include "host/device_paths.h"
#include "platform/uefi/device_path.h"
#include "tests/support/load_option.h"
#include "tests/support/machine.h"

namespace {

using testing::Contains;

constexpr char16_t kDefaultLoader[] = u"\\EFI\\BOOT\\BOOTX64.EFI";
constexpr char kOtherDisk[] = "5A4B3C2D-1E0F-4A9B-8C7D-6E5F4A3B2C1D";

// A path of one hard drive node, found by its GUID signature alone: Start and Size are not named,
// so they are zero. By itself it is the short form that a load option may hold; appended to a
// port's path it is a disk's full path.
DevicePath GptPartition(const char* guid) {
  const HARDDRIVE_NODE_DATA partition{.PartitionNumber = 1,
                                      .Signature = Guid(guid),
                                      .MbrType = 2,
                                      .SignatureType = HARDDRIVE_NODE_DATA::kGuidSignature};
  return DevicePath().Append({MEDIA_DEVICE_PATH, MEDIA_HARDDRIVE_DP, BytesOf(partition)});
}

std::vector<std::u16string> BootOptionNames(Machine& machine) {
  std::vector<std::u16string> names;
  for (const auto& variable : machine.Variables().All()) {
    if (!variable.Name.starts_with(u"Boot")) continue;
    const std::u16string_view number = std::u16string_view(variable.Name).substr(4);
    // Four hex digits must follow "Boot". Boot0007 passes, BootOrder fails because "Order" has
    // five characters, and BootNext fails because "Next" is not hexadecimal.
    const bool isOption =
        number.size() == 4 && number.find_first_not_of(u"0123456789ABCDEFabcdef") == std::u16string_view::npos;
    if (isOption) names.push_back(variable.Name);
  }
  return names;
}

// The disk that the board's own loader option leads to, on a board that boots without waiting.
void AttachBoardDisk(Machine& machine) {
  machine.Variables().Set(board::kTimeoutName, board::kTimeoutGuid, BytesOf(UINT16{0}));
  host::Disk& disk = machine.AttachDisk(
      DevicePath(host::SataPortPath(1)).Append(GptPartition("4B4C4556-0000-0000-0000-000000000001")));
  disk.Media.LogicalPartition = true;
}

// A disk that was installed on another machine: nothing here has made an option for it.
TEST(BoardBootOptions, AFixedDiskWithTheDefaultLoaderBootsOnAFreshBoard) {
  Machine machine;
  machine.Variables().Set(board::kTimeoutName, board::kTimeoutGuid, BytesOf(UINT16{0}));
  host::Disk& disk = machine.AttachDisk(
      DevicePath(host::SataPortPath(2)).Append(GptPartition("0F1E2D3C-4B5A-6978-8796-A5B4C3D2E1F0")));
  disk.Media.LogicalPartition = true;
  disk.Put(kDefaultLoader, machine.Images().Define("installed elsewhere", [](EFI_HANDLE) { return EFI_ABORTED; }));
  // Neither this stick nor the next disk may get an option: the stick has the default loader but
  // is no fixed disk, and the disk is fixed but has its loader at another path.
  machine.AttachUsbStick().Put(kDefaultLoader, machine.Images().Define("stick"));
  machine.AttachDisk(host::SataPortPath(3)).Put(u"\\EFI\\OTHER\\LOADER.EFI", machine.Images().Define("no default"));
  // Its installer left a short form, which knows nothing of where the partition lies.
  constexpr char kInstalled[] = "1F1E2D3C-4B5A-6978-8796-A5B4C3D2E1F0";
  // The same signature as in Boot0007 below, but with Start 2048 and Size 4096 where the option's
  // node has zeros. Comparing the nodes byte for byte would miss the match and make a second
  // option for this disk.
  HARDDRIVE_NODE_DATA whole{.PartitionNumber = 1,
                            .Start = 2048,
                            .Size = 4096,
                            .Signature = Guid(kInstalled),
                            .MbrType = 2,
                            .SignatureType = HARDDRIVE_NODE_DATA::kGuidSignature};
  host::Disk& installed = machine.AttachDisk(
      DevicePath(host::SataPortPath(4)).Append({MEDIA_DEVICE_PATH, MEDIA_HARDDRIVE_DP, BytesOf(whole)}));
  installed.Media.LogicalPartition = true;
  installed.Put(kDefaultLoader, machine.Images().Define("with an option"));
  machine.Variables().Set(
      u"Boot0007", EFI_GLOBAL_VARIABLE,
      LoadOption(u"Debian", GptPartition(kInstalled).AppendFile(u"\\EFI\\DEBIAN\\GRUBX64.EFI"), 1, {}));

  machine.PowerOn();
  ASSERT_TRUE(machine.WaitUntil([&] { return !machine.Images().Started().empty(); }));
  EXPECT_THAT(machine.Images().Started(), Contains("installed elsewhere"));
  // Boot0000 is the new option, for the disk installed elsewhere; Boot0007 was there before. The
  // names must match exactly, so an option for any of the other disks would fail here.
  EXPECT_THAT(BootOptionNames(machine), testing::UnorderedElementsAre(u"Boot0000", u"Boot0007"));

  machine.PowerCycle();
  machine.PrepareBoard();
  EXPECT_THAT(BootOptionNames(machine), testing::UnorderedElementsAre(u"Boot0000", u"Boot0007"))
      << "a second option for the same disk";
}

// Made once, so that one the user deleted stays deleted; but not before both are stored.
TEST(BoardBootOptions, TheBoardsOwnAreMadeAgainUntilBothAreStored) {
  Machine machine;
  AttachBoardDisk(machine);
  // Only the second option's write fails, which leaves the board with one of its two stored.
  machine.Variables().FailWrites(EFI_OUT_OF_RESOURCES, u"Boot0001");
  machine.PowerOn();
  EXPECT_THAT(BootOptionNames(machine), testing::ElementsAre(u"Boot0000"));
  // Ends the failure, so that the restart can store Boot0001. Boot0000 must be kept rather than
  // made again under another number.
  machine.Variables().Writes().Clear();
  machine.Restart();
  EXPECT_THAT(BootOptionNames(machine), testing::UnorderedElementsAre(u"Boot0000", u"Boot0001"));
  // Setting a variable to no data deletes it, as a user's removal of the option would. Both had
  // been stored by then, so the next restart must not bring it back.
  machine.Variables().Set(u"Boot0001", EFI_GLOBAL_VARIABLE, {});
  machine.Restart();
  EXPECT_THAT(BootOptionNames(machine), testing::ElementsAre(u"Boot0000"));
}

// As a platform's boot manager does, so that a plain boot finds the order as it should be and stores none.
TEST(BoardBootOptions, TheOrderLosesTheOptionsDroppedAndGainsThoseMade) {
  Machine machine;
  AttachBoardDisk(machine);
  const EFI_GUID menu = Guid("462CAA21-7614-4503-836E-8AB6F4662331");
  const DevicePath firmwareMenu = DevicePath().Append({MEDIA_DEVICE_PATH, MEDIA_FW_VOL_DP, BytesOf(menu)});
  // This option leads into a firmware volume and is the one that the order must lose. Boot0007
  // leads to a partition that no disk here has, and must stay all the same.
  machine.Variables().Set(u"Boot0004", EFI_GLOBAL_VARIABLE,
                          LoadOption(u"Menu", DevicePath(firmwareMenu).AppendFirmwareFile(menu), 1, {}));
  machine.Variables().Set(u"Boot0007", EFI_GLOBAL_VARIABLE,
                          LoadOption(u"Other", GptPartition(kOtherDisk).AppendFile(kDefaultLoader), 1, {}));
  machine.Variables().Set(u"BootOrder", EFI_GLOBAL_VARIABLE, BytesOf(std::array<UINT16, 2>{4, 7}));

  machine.PrepareBoard();
  // From {4, 7}, 4 is dropped, 7 keeps its place ahead of the new ones, and the board's own 0 and
  // 1 go to the end.
  EXPECT_THAT((machine.Variables().Read<std::array<UINT16, 3>>(u"BootOrder")), testing::ElementsAre(7, 0, 1));
  // Forgets the writes of the preparation, so that the check at the end sees only those of the
  // boot that follows.
  machine.Variables().Written().clear();
  machine.PowerOn();
  // An image has to start first: before that, a missing write of BootOrder could just mean that
  // the boot had not got that far.
  ASSERT_TRUE(machine.WaitUntil([&] { return !machine.Images().Started().empty(); }));
  EXPECT_THAT(machine.Variables().Written(), testing::Not(Contains(u"BootOrder")));
}

}  // namespace
