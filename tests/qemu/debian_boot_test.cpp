#include <gmock/gmock.h>

#include "base/format.h"
#include "base/text.h"
#include "engine/core/variables/board_setup.h"
#include "host/device_paths.h"
#include "tests/support/folders.h"
#include "tests/support/load_option.h"
#include "tests/support/qemu.h"

namespace {

// As make-debian-disk writes them.
constexpr char kDisk[] = "firmware/debian-disk.img";
constexpr EFI_GUID kPartitionGuid = Guid("56454C4B-4445-4249-414E-000000000002");
constexpr char16_t kKernelOptions[] = u"console=ttyS0 quiet initrd=\\EFI\\DEBIAN\\INITRD.IMG";
// What Linux reads of the logo that the board drew. The screen that an image starts on has been cleared (to set the
// display's mode, by setup or the boot menu, or by an image that returned), so the table says the logo is gone.
constexpr char kLogoGone[] = "Linux: BGRT tables 1, status 0, type 0, version 1, offset 307, 140, image 409 x 307";

struct Loader {
  const char* Name;
  const char16_t* File;
  const char16_t* Options;
  // The file that stands in for it as the default loader: the kernel needs its options, which a unified image holds.
  const char* Default;
};
constexpr Loader kLoaders[] = {
    {"Kernel", u"\\EFI\\DEBIAN\\VMLINUZ.EFI", kKernelOptions, "EFI/DEBIAN/LINUX.EFI"},
    {"Grub", u"\\EFI\\DEBIAN\\GRUBX64.EFI", u"", "EFI/DEBIAN/GRUBX64.EFI"},
    {"SystemdBoot", u"\\EFI\\SYSTEMD\\SYSTEMD-BOOTX64.EFI", u"", "EFI/SYSTEMD/SYSTEMD-BOOTX64.EFI"},
    {"UnifiedImage", u"\\EFI\\DEBIAN\\LINUX.EFI", u"", "EFI/DEBIAN/LINUX.EFI"}};
// It starts the GRUB beside it, so it is no default loader on its own.
constexpr Loader kShim{"Shim", u"\\EFI\\SHIM\\SHIMX64.EFI", u"", ""};

// What Linux reads once the option with this number has started it.
std::string LinuxReads(UINT16 bootCurrent) {
  return Narrow(FormatWideString(u"Linux: BootCurrent %04X, BootNext none", bootCurrent));
}

DevicePath OnDebianDisk(std::u16string_view file) {
  const HARDDRIVE_NODE_DATA partition{.PartitionNumber = 1,
                                      .Signature = kPartitionGuid,
                                      .MbrType = 2,
                                      .SignatureType = HARDDRIVE_NODE_DATA::kGuidSignature};
  return DevicePath().Append({MEDIA_DEVICE_PATH, MEDIA_HARDDRIVE_DP, BytesOf(partition)}).AppendFile(file);
}

// The board's own disk, with Debian's beside it. Linux powers the board off, and QEMU then waits to be told to quit.
class DebianBoard : public Qemu {
 public:
  void PowerOnWithDebian() {
    PowerOn("-no-shutdown -drive if=none,id=debian,snapshot=on,format=raw,file=" + BuildPath(kDisk) +
            " -device ide-hd,drive=debian,bus=ide.2,model=DEBIAN");
  }

  // Only the options that a test sets.
  void SkipBoardOptions() const { Variables().Set(u"BootOptionsMade", kBoardSetupGuid, BytesOf(true)); }

  void SetOption(UINT16 number, const Loader& loader) const {
    const std::u16string_view options = loader.Options;
    const std::vector<UINT8> data = options.empty() ? std::vector<UINT8>{} : ByteWriter().WideText(options).Take();
    Variables().Set(FormatWideString(u"Boot%04X", number), EFI_GLOBAL_VARIABLE,
                    LoadOption(u"Debian", OnDebianDisk(loader.File), 1, data));
  }

  void SetOrder(std::vector<UINT16> order) const {
    Variables().Set(u"BootOrder", EFI_GLOBAL_VARIABLE, ElementBytes(order));
  }
};

void BootsByBootNextAndThenByBootOrder(const Loader& loader) {
  DebianBoard board;
  board.SetTimeout(0);
  board.SetOption(0x20, loader);
  board.SetOption(0x21, loader);
  board.SetOrder({0x20, 0});
  board.Variables().Set(u"BootNext", EFI_GLOBAL_VARIABLE, BytesOf(UINT16{0x21}));
  for (const UINT16 started : {0x21, 0x20}) {
    board.PowerOnWithDebian();
    EXPECT_TRUE(board.AwaitConsole(kLogoGone));
    EXPECT_TRUE(board.AwaitConsole(LinuxReads(started)));
  }
}

class DebianBoot : public testing::TestWithParam<Loader> {};

TEST_P(DebianBoot, ByBootNextAndThenByBootOrder) { BootsByBootNextAndThenByBootOrder(GetParam()); }

// The menu took the screen from the logo.
TEST_P(DebianBoot, FromTheBootMenu) {
  DebianBoard board;
  board.SetTimeout(Qemu::kWaitForKey);
  board.SkipBoardOptions();
  board.SetOption(0x20, GetParam());
  board.SetOption(0x21, GetParam());
  board.SetOrder({0x20, 0x21});
  board.PowerOnWithDebian();
  ASSERT_TRUE(board.OpenAtPost(Key::F8));
  board.Press(Key::Down);
  board.Screenshot().SavePng(BuildPath("screens/debian-boot-menu.png"));
  board.Send(Key::Enter);
  EXPECT_TRUE(board.AwaitConsole(kLogoGone));
  EXPECT_TRUE(board.AwaitConsole(LinuxReads(0x21)));
}

// The board makes the option, as a platform does for a disk that was installed elsewhere.
TEST_P(DebianBoot, FromADiskThatHasNoOption) {
  DebianBoard board;
  board.SetTimeout(0);
  const std::string disk = board.State() / "disk.img";
  const std::string loader = board.State() / "loader.efi";
  RunShell("cp " + BuildPath(kDisk) + " " + disk + " && mcopy -i " + disk + "@@1M ::" + GetParam().Default + " " +
           loader + " && mcopy -o -i " + disk + "@@1M " + loader + " ::EFI/BOOT/BOOTX64.EFI");
  board.PowerOn("-no-shutdown");
  EXPECT_TRUE(board.AwaitConsole(kLogoGone));
  EXPECT_TRUE(board.AwaitConsole("BootNext none"));
  EXPECT_THAT(board.Trace(), testing::Not(testing::HasSubstr(Qemu::kSetupShown)));
}

INSTANTIATE_TEST_SUITE_P(Debian, DebianBoot, testing::ValuesIn(kLoaders),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST(DebianBoot, ThroughShimByBootNextAndThenByBootOrder) { BootsByBootNextAndThenByBootOrder(kShim); }

// A loader that returns success has cleared the screen: the next finds one table, which says so.
TEST(DebianBoot, AfterALoaderThatReturned) {
  DebianBoard board;
  board.SetTimeout(0);
  board.SkipBoardOptions();
  board.SetOption(0x22, {"Exit", u"\\EFI\\DEBIAN\\GRUBEXIT.EFI", u"", ""});
  board.SetOption(0x20, kLoaders[0]);
  board.SetOrder({0x22, 0x20});
  board.PowerOnWithDebian();
  EXPECT_TRUE(board.AwaitConsole(kLogoGone));
  EXPECT_TRUE(board.AwaitConsole(LinuxReads(0x20)));
}

// As firmware makes an option for a disk: a path that ends at the disk, on the port where the board has it.
TEST(DebianBoot, ByAPathToTheWholeDisk) {
  DebianBoard board;
  board.SetTimeout(0);
  board.SkipBoardOptions();
  board.Variables().Set(u"Boot0030", EFI_GLOBAL_VARIABLE, LoadOption(u"UEFI DEBIAN", host::SataPortPath(2), 1, {}));
  board.SetOrder({0x30});
  board.PowerOnWithDebian();
  EXPECT_TRUE(board.AwaitConsole(kLogoGone));
  EXPECT_THAT(board.Trace(), testing::Not(testing::HasSubstr("status 03051002")));
}

}  // namespace
