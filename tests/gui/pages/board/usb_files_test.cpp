/*
 * Checks how volumes are numbered and labelled, how files on them are read and saved whole or not
 * at all, and how the browser walks through folders. The file functions find a volume by the
 * number in the path and look it up in the global drive list, so that list has to be refreshed
 * after the disks are attached. Limits on the size of a transfer stand in for drives that deliver
 * or accept less than they were asked to.
 */
#include <gtest/gtest.h>

#include "base/format.h"
#include "gui/pages/board/usb_browser.h"
#include "host/device_paths.h"
#include "tests/support/machine.h"

namespace {

using Contents = std::vector<UINT8>;
using Paths = std::vector<std::u16string>;

TEST(UsbDriveList, NamesCountAllVolumesAndUsbLabelsOnlyUsbDrives) {
  Machine machine;
  // No disk is attached yet, so there is nothing to list.
  EXPECT_EQ(UsbDriveListRefresh(), EFI_UNSUPPORTED);
  machine.AttachDisk(host::SataPortPath(0));
  machine.AttachDisk(host::UsbPortPath(5).Append({MEDIA_DEVICE_PATH, MEDIA_CDROM_DP, {}}));
  machine.AttachDisk(host::UsbPortPath(6)).Capacity = 64 << 20;
  machine.AttachDisk(host::UsbPortPath(7)).Media.MediaPresent = false;

  // Volumes 0 to 3 are a SATA disk, a USB CD-ROM, a USB disk and a USB drive without a medium. The
  // CD-ROM counts as a volume but not as a USB drive.
  const USB_DRIVE_LIST list = UsbDriveListBuild();
  ASSERT_EQ(list.Volumes.size(), 4U);
  ASSERT_EQ(list.UsbDrives.size(), 2U);
  EXPECT_EQ(list.Volumes[2].Label, u"fs2:\\ [64 MB]");
  // The name keeps the number among all volumes and is what paths use; the label of the same drive
  // counts USB drives and says fs0. Without a medium there is no size, and the label is the plain
  // volume name.
  EXPECT_EQ(list.UsbDrives[0].Name, u"fs2:\\");
  EXPECT_EQ(list.UsbDrives[0].Label, u"fs0:\\ [USB 64 MB]");
  EXPECT_EQ(list.UsbDrives[1].Label, u"fs3:\\");
}

TEST(UsbDriveList, ReadsTheNumberOfAPath) {
  // Reading stops at the first character after the digits, so the 3 in the folder name does not
  // count.
  EXPECT_EQ(UsbDriveIndexFromPath(u"fs12:\\3"), 12U);
  EXPECT_EQ(UsbDriveIndexFromPath(u"fs 7:\\"), 7U);
  EXPECT_EQ(UsbDriveIndexFromPath(u"fs:"), 0U);
  // This is 2 to the 64th, one more than fits. The result stays at the largest number instead of
  // wrapping round to volume 0.
  EXPECT_EQ(UsbDriveIndexFromPath(u"fs18446744073709551616:\\"), ~UINTN{0});
}

struct UsbFiles : testing::Test {
  // The members exist before this body runs, so the refresh finds the stick and lists it as fs0.
  UsbFiles() { Ignore(UsbDriveListRefresh()); }
  ~UsbFiles() override { EXPECT_EQ(stick.OpenFiles(), 0U); }

  Machine machine;
  host::Disk& stick = machine.AttachUsbStick();
};

TEST_F(UsbFiles, ReadsAllOfAFileOrNothing) {
  stick.Put(u"\\A\\B", Contents{1, 2, 3, 4, 5});
  // Five bytes arrive as 2, 2 and 1 and have to be put together.
  stick.LargestTransfer = 2;
  EXPECT_TRUE(SameBytes(UsbFileReadAll(UsbFileOpen(gUsbDriveList, u"fs0:\\A\\B")), Contents{1, 2, 3, 4, 5}));
  // A read that delivers nothing must end the loop and give an empty result, neither a partial
  // file nor an endless wait.
  stick.LargestTransfer = 0;
  EXPECT_TRUE(UsbFileReadAll(UsbFileOpen(gUsbDriveList, u"fs0:\\A\\B")).empty());
  EXPECT_FALSE(UsbFileOpen(gUsbDriveList, u"fs1:\\A\\B"));
  EXPECT_FALSE(UsbFileOpen(gUsbDriveList, u"fs0:"));
}

TEST_F(UsbFiles, ReplacesAFileOnlyWithAWholeNewOne) {
  // A neighbour with a similar name, which must still be there after the saves.
  stick.Put(u"\\A\\B~", Contents{9});
  EXPECT_EQ(UsbFileSave(gUsbDriveList, u"fs0:\\A\\B", Contents{1, 2, 3, 4}), UsbSaveResult::Saved);

  stick.LargestTransfer = 2;
  // Three bytes do not fit into one transfer of two, and a short write is a failure. The old file
  // stays and C does not appear; two bytes then go through.
  EXPECT_EQ(UsbFileSave(gUsbDriveList, u"fs0:\\A\\B", Contents{5, 6, 7}), UsbSaveResult::NotWritten);
  EXPECT_EQ(UsbFileSave(gUsbDriveList, u"fs0:\\C", Contents{5, 6, 7}), UsbSaveResult::NotWritten);
  EXPECT_EQ(stick.Get(u"\\A\\B"), (Contents{1, 2, 3, 4}));

  EXPECT_EQ(UsbFileSave(gUsbDriveList, u"fs0:\\A\\B", Contents{5, 6}), UsbSaveResult::Saved);
  EXPECT_EQ(stick.Get(u"\\A\\B"), (Contents{5, 6}));
  EXPECT_EQ(stick.Files(), (Paths{u"\\A\\B~", u"\\A\\B"}));

  stick.Media.ReadOnly = true;
  EXPECT_EQ(UsbFileSave(gUsbDriveList, u"fs0:\\C", Contents{1}), UsbSaveResult::NotCreated);
}

TEST_F(UsbFiles, BrowsesLongPathsAndLongListings) {
  const std::u16string name(200, u'n');
  // 403 characters with both folders, so neither a path nor a row may rely on a short fixed
  // buffer.
  const std::u16string inner = u"\\" + name + u"\\" + name + u"\\";
  for (const CHAR16* file : {u"a.CAP", u"b.Cap", u"c.cap.bak"}) stick.Put(inner + file, Contents{1, 2});
  for (int i = 0; i < 300; ++i) stick.Put(FormatWideString(u"\\%d.cap", i), {});

  UsbBrowser browser(u"fs0:\\", {u".cap", u".CAP"});
  // Row 0 is the folder and rows 1 to 300 are the files, so row 257 is 256.cap and row 301 is past
  // the end.
  EXPECT_EQ(browser.Choose(257), u"fs0:\\256.cap");
  EXPECT_FALSE(browser.Choose(301));
  // The first choice enters the outer folder. From there on row 0 leads back up, so the inner
  // folder is row 1.
  browser.Choose(0);
  browser.Choose(1);
  // The endings are matched by case and anywhere in the name: b.Cap is left out, while c.cap.bak
  // is listed.
  EXPECT_EQ(browser.Rows(), (Paths{u"06/01/2026 12:00          <DIR>        ..",  //
                                   u"06/01/2026 12:00              2        a.CAP",
                                   u"06/01/2026 12:00              2        c.cap.bak"}));
  EXPECT_EQ(browser.Choose(1), u"fs0:" + inner + u"a.CAP");
  browser.Choose(0);
  // A volume that does not exist leaves the browser where it was.
  EXPECT_FALSE(browser.Open(u"fs1:\\"));
  EXPECT_EQ(browser.Path(), u"fs0:\\" + name + u"\\");
}

}  // namespace
