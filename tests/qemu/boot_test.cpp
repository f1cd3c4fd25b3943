/*
 * Boots QEMU boards from prepared boot variables and disk images, and follows them through console
 * reports, the trace and screenshots. SetOption writes the boot entries before power-on, and the
 * BootCurrent reports show which entry ran. A test waits for a report before it sends the next
 * key, because the key is meant for the program that printed it.
 */
#include <gmock/gmock.h>

#include "board/boot_options.h"
#include "engine/core/variables/board_setup.h"
#include "tests/support/folders.h"
#include "tests/support/load_option.h"
#include "tests/support/qemu.h"

namespace {

// One text serves as the option's description and, as wide text, as its load options. The
// attribute 1 marks the option active.
void SetOption(Qemu& board, const CHAR16* name, const CHAR16* file, std::u16string_view options) {
  board.Variables().Set(
      name, EFI_GLOBAL_VARIABLE,
      LoadOption(options, Partition(board::kDiskSignature).AppendFile(file), 1, ByteWriter().WideText(options).View()));
}

// The index runs row by row: with a width of 409, i = 410 is one pixel right and one row down. A
// single pixel that is not black is enough.
bool IsLit(const host::Picture& screen, UINTN x, UINTN y, UINTN width, UINTN height) {
  for (UINTN i = 0; i < width * height; ++i) {
    if (screen.At(x + i % width, y + i / width) != 0) return true;
  }
  return false;
}

TEST(Boot, AFreshBoardBootsItsDiskAndTheSystemCanAskForSetup) {
  Qemu board;
  board.PowerOn();
  ASSERT_TRUE(board.AwaitConsole("Load options: root=demo quiet"));
  ASSERT_TRUE(board.AwaitConsole("BootCurrent: 0000"));
  // 40 % of the screen, around 38.2 % of its height; the screen was cleared to set the display's mode for the loader.
  ASSERT_TRUE(board.AwaitConsole("Boot logo: 409 x 307 at 307, 140, not displayed"));
  board.Send(u's');
  EXPECT_TRUE(board.AwaitTrace(Qemu::kSetupShown));
}

TEST(Boot, TheLogoWaitsForTabAndF8) {
  Qemu board;
  board.SetTimeout(0xFFFF);
  board.PowerOn();
  ASSERT_TRUE(board.AwaitTrace("boot flow"));
  const host::Picture logo = board.Screenshot();
  EXPECT_TRUE(IsLit(logo, 307, 140, 409, 307) && IsLit(logo, 300, 689, 424, 19));
  // The logo covers columns 307 to 715 and rows 140 to 446. These areas lie above it, left of it,
  // and between it and the lit strip that starts at row 689.
  EXPECT_FALSE(IsLit(logo, 0, 0, 1024, 140) || IsLit(logo, 0, 0, 307, 768) || IsLit(logo, 0, 447, 1024, 240));

  board.Press(Key::Tab);
  EXPECT_TRUE(board.AwaitConsole("Press DEL or F2 to enter setup"));
  EXPECT_FALSE(IsLit(board.Screenshot(), 307, 240, 409, 207));
  board.Press(Key::F8);
  EXPECT_TRUE(board.AwaitConsole("Entering Boot Menu..."));
  board.Send(Key::Enter);
  EXPECT_TRUE(board.AwaitConsole("BootCurrent: 0000"));
  EXPECT_TRUE(board.AwaitConsole("not displayed"));
}

TEST(Boot, BootNextIsTriedOnceAndTheOrderFollowsToAForeignLoader) {
  Qemu board;
  const std::string disk = board.State() / "disk.img";
  // Memtest86+ is added to a copy, so the built image stays as it was. The @@1M tells mtools at
  // which offset the file system starts.
  RunShell("cp " + BuildPath("firmware/disk.img") + " " + disk + " && mcopy -i " + disk +
           "@@1M /boot/memtest86+x64.efi ::memtest.efi");
  board.SetTimeout(0);
  SetOption(board, u"Boot0010", board::kLoaderPath, u"once");
  SetOption(board, u"Boot0011", u"\\missing.efi", u"broken");
  SetOption(board, u"Boot0012", board::kLoaderPath, u"ordered");
  SetOption(board, u"Boot0013", u"\\memtest.efi", u"console=ttyS0,115200 nosmp nobench");
  board.Variables().Set(u"BootNext", EFI_GLOBAL_VARIABLE, BytesOf(UINT16{0x10}));
  // 0x10 stands only in BootNext, and 0x11 names a missing file, so the reports come from 0010 and
  // then 0012. Esc ends both loaders, which lets the board go on to 0013.
  board.Variables().Set(u"BootOrder", EFI_GLOBAL_VARIABLE, BytesOf(std::array<UINT16, 3>{0x11, 0x12, 0x13}));
  board.PowerOn();
  for (const char* report : {"BootCurrent: 0010, BootNext: none", "BootCurrent: 0012, BootNext: none"}) {
    ASSERT_TRUE(board.AwaitConsole(report));
    board.Send(Key::Esc);
  }
  // It writes to the serial port itself, after it has left the boot services.
  EXPECT_TRUE(board.AwaitConsole("Memtest86+"));
  EXPECT_THAT(board.Trace(), testing::HasSubstr("status 03051002"));
}

TEST(Boot, TheBootedSystemCanShowTheFirmwaresDialogues) {
  Qemu board;
  board.PowerOn();
  ASSERT_TRUE(board.AwaitConsole("BootCurrent: 0000"));
  // A dialogue drops the keys queued behind the one it reads, so each waits until it has been acted on.
  const auto answer = [&](std::string_view shown, std::initializer_list<Key> keys) {
    ASSERT_TRUE(board.AwaitConsole(shown));
    for (const Key key : keys) {
      // Taken before the key is sent: a later picture could already show the change, and the wait
      // would then run out.
      const host::Picture before = board.Screenshot();
      board.Send(key);
      ASSERT_TRUE(board.Await([&] { return board.Screenshot() != before; }));
    }
  };
  board.Send(u'd');
  answer("Shall the demo go on?", {Key::Right, Key::Enter});
  EXPECT_TRUE(board.AwaitConsole("Yes or no: 1"));
  answer("Which button?", {Key::Right, Key::Right, Key::Enter});
  EXPECT_TRUE(board.AwaitConsole("Button: 2"));
  answer("Counting", {});
  answer("Yes", {Key::Down, Key::Enter});
  EXPECT_TRUE(board.AwaitConsole("Menu: Success, 1"));
}

}  // namespace
