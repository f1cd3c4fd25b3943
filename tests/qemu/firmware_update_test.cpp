#include <gtest/gtest.h>

#include "base/variables.h"
#include "engine/boot/boot_flow.h"
#include "tests/support/capsules.h"
#include "tests/support/folders.h"
#include "tests/support/qemu.h"

namespace {

using tools::Blob;

// The file list shows them in this order.
void FillStick(const TemporaryFolder& state, const std::vector<Blob>& files) {
  RunShell("/usr/sbin/mkfs.vfat -C " + state / "usb.img 65536");
  for (const Blob& file : files) {
    const std::string path = state / (std::to_string(&file - files.data()) + ".CAP");
    WriteBinaryFile(path, file);
    RunShell("mcopy -i " + state / "usb.img " + path + " ::");
  }
}

TEST(FirmwareUpdate, RefusesATamperedCapsuleFlashesAGoodOneAndResetsByItself) {
  const Blob built = ReadBinaryFile(BuildPath("firmware/stick/VANTA-1003.CAP"));
  Blob tampered = built;
  tampered[100'000] ^= 1;
  const Blob driver = tools::Section(EFI_SECTION_PE32, ReadBinaryFile(BuildPath("firmware/FlashDriver.efi")));
  const Blob compressed = MakeCapsule(FlashDriverVolume({LzmaSection(driver)}));

  Qemu board;
  FillStick(board.State(), {built, tampered, compressed});
  board.Variables().Set(kUpdateRequestName, kUpdateRequestGuid, BytesOf(UINT8{1}), kStoredBoot);
  board.PowerOn();
  ASSERT_TRUE(board.AwaitTrace(Qemu::kSetupShown));
  board.Press(Key::Enter, Key::Enter);  // via storage
  board.Press(Key::Down, Key::Enter);   // the stick, behind the volume that holds the launcher

  board.Press(Key::Enter, Key::Enter);
  ASSERT_TRUE(board.AwaitTrace("image accepted"));
  board.Press(Key::Esc);
  board.Press(Key::Down, Key::Enter, Key::Enter);
  ASSERT_TRUE(board.AwaitTrace("image refused"));
  board.Press(Key::Enter);
  board.Press(Key::Down, Key::Enter, Key::Enter);
  ASSERT_TRUE(board.AwaitTrace("image accepted"));
  EXPECT_EQ(board.Trace().find("flash block"), std::string::npos);

  board.Send(Key::Enter);
  ASSERT_TRUE(board.AwaitTrace("flash block 20 written"));
  ASSERT_TRUE(board.AwaitTrace("flash chip holds " + DigestOfImageIn(compressed)));
  EXPECT_TRUE(board.AwaitTrace("power on"));
  EXPECT_TRUE(board.AwaitConsole("VELK Demo OS has booted"));
}

}  // namespace
