#include <gmock/gmock.h>

#include "board/boot_options.h"
#include "tests/support/folders.h"
#include "tests/support/load_option.h"
#include "tests/support/qemu.h"

namespace {

using testing::HasSubstr;
using testing::Not;

constexpr EFI_GUID kImageSecurityDatabase = Guid("D719B2CB-3D3A-4596-A3BC-DAD00E67656F");
constexpr UINT32 kTimeBasedAuthenticatedWrites = 0x20;
constexpr EFI_GUID kDebianPartition = Guid("56454C4B-4445-4249-414E-000000000002");  // as make-debian-disk makes it

TEST(SecureBoot, AnUnsignedLoaderIsRefusedWithABoxAndTheNextOptionBoots) {
  Qemu board(Qemu::Firmware::kSecureBoot);
  const std::string disk = board.State() / "disk.img";
  RunShell("cp " + BuildPath("firmware/disk.img") + " " + disk + " && mcopy -i " + disk + "@@1M " +
           BuildPath("firmware/Loader.efi") + " ::EFI/VELK/UNSIGNED.EFI");
  const struct {
    const CHAR16* Variable;
    const CHAR16* File;
    std::u16string_view Name;
  } options[] = {{u"Boot0010", u"\\EFI\\VELK\\UNSIGNED.EFI", u"unsigned"},
                 {u"Boot0011", board::kLoaderPath, u"signed"}};
  for (const auto& option : options) {
    const DevicePath path = Partition(board::kDiskSignature).AppendFile(option.File);
    board.Variables().Set(option.Variable, EFI_GLOBAL_VARIABLE,
                          LoadOption(option.Name, path, 1, ByteWriter().WideText(option.Name).View()));
  }
  board.Variables().Set(u"BootOrder", EFI_GLOBAL_VARIABLE, BytesOf(std::array<UINT16, 2>{0x10, 0x11}));
  board.SetTimeout(0);
  board.PowerOn();

  ASSERT_TRUE(board.AwaitConsole("Secure Boot Violation"));
  // The box lies across the middle of the screen, and waits for its button.
  ASSERT_TRUE(board.Await([&] {
    const host::Picture screen = board.Screenshot();
    return screen.At(screen.Width / 2, screen.Height / 2) != 0;
  }));
  board.Send(Key::Enter);
  EXPECT_TRUE(board.AwaitConsole("Load options: signed"));
  EXPECT_THAT(board.Trace(), HasSubstr("status 03051002"));
  EXPECT_TRUE(board.AwaitConsole("BootCurrent: 0011"));
}

TEST(SecureBoot, ShimStartsDebiansSignedGrubAndKernelOnceTheFirmwareTrustsItsSigner) {
  Qemu board(Qemu::Firmware::kSecureBoot);
  RunShell("cp " + BuildPath("firmware/debian-disk.img") + " " + board.State() / "disk.img");
  const DevicePath shim = Partition(kDebianPartition).AppendFile(u"\\EFI\\SHIM\\SHIMX64.EFI");
  board.Variables().Set(u"Boot0010", EFI_GLOBAL_VARIABLE, LoadOption(u"shim", shim, 1, {}));
  board.Variables().Set(u"BootOrder", EFI_GLOBAL_VARIABLE, BytesOf(UINT16{0x10}));
  board.SetTimeout(0);
  board.PowerOn();
  ASSERT_TRUE(board.AwaitConsole("Secure Boot Violation"));
  board.PowerOff();

  // The signer of other makers' loaders joins the test key, as on a board that is sold with both.
  std::vector<UINT8> allowed = board.Variables().Data(u"db");
  const std::vector<UINT8> others = VariableFlash("/usr/share/OVMF/OVMF_VARS_4M.ms.fd").Data(u"db");
  ASSERT_FALSE(others.empty());
  allowed.insert(allowed.end(), others.begin(), others.end());
  board.Variables().Set(u"db", kImageSecurityDatabase, allowed, kStoredRuntime | kTimeBasedAuthenticatedWrites);
  board.PowerOn();
  ASSERT_TRUE(board.AwaitConsole("Linux: BGRT tables"));
  EXPECT_TRUE(board.AwaitConsole("Linux: BootCurrent 0010"));
  EXPECT_THAT(board.Console(), Not(HasSubstr("Secure Boot Violation")));
}

// What the rows of Boot\Secure Boot below its setting show, each a picture of its value.
std::vector<std::vector<UINT32>> SecureBootRows(Qemu::Firmware firmware) {
  constexpr int kRows = 6, kFirstRowTop = 200, kRowHeight = 34, kValueLeft = 540, kValueWidth = 220, kTextHeight = 20;
  const auto valuesOn = [](const host::Picture& screen) {
    std::vector<std::vector<UINT32>> rows(kRows);
    for (int row = 0; row < kRows; ++row) {
      for (int y = kFirstRowTop + row * kRowHeight; y < kFirstRowTop + row * kRowHeight + kTextHeight; ++y) {
        for (int x = kValueLeft; x < kValueLeft + kValueWidth; ++x) rows[row].push_back(screen.At(x, y));
      }
    }
    return rows;
  };
  Qemu board(firmware);
  board.SetTimeout(Qemu::kWaitForKey);
  board.PowerOn();
  EXPECT_TRUE(board.OpenAtPost(Key::Delete));
  board.Press(Key::Right, Key::Right, Key::Right, Key::Right);  // Boot
  board.Press(Key::Down, Key::Down, Key::Down, Key::Down, Key::Enter);
  // Once the form has slid in.
  std::vector<std::vector<UINT32>> shown, before;
  EXPECT_TRUE(board.Await([&] {
    before = std::exchange(shown, valuesOn(board.Screenshot()));
    return shown == before;
  }));
  return shown;
}

// Secure Boot state, system mode, and the origins of the four lists of keys.
TEST(SecureBoot, EachRowOfSetupShowsWhatTheFirmwareHolds) {
  const auto enforcing = SecureBootRows(Qemu::Firmware::kSecureBoot);
  const auto plain = SecureBootRows(Qemu::Firmware::kPlain);
  for (size_t row = 0; row < enforcing.size(); ++row) EXPECT_NE(enforcing[row], plain[row]) << row;
}

}  // namespace
