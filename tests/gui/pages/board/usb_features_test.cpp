// Screen capture and the overclock profiles.
#include <gmock/gmock.h>

#include "base/byte_reader.h"
#include "base/format.h"
#include "base/protocols.h"
#include "base/text.h"
#include "gui/pages/model/main_pages.h"
#include "gui/pages/model/page_show.h"
#include "host/device_paths.h"
#include "platform/uefi/setup_access.h"
#include "resources/strings.h"
#include "tests/support/machine.h"

namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;
using Contents = std::vector<UINT8>;

// The member order fixes the drive numbers: the internal disk is attached first and becomes fs0,
// the stick becomes fs1. Setup is entered only in the constructor body, when both disks are
// already there. The destructor body runs before the members go, so it can still ask the stick
// whether a file handle was left open.
struct WithStick : testing::Test {
  WithStick() { machine.EnterSetup(); }
  ~WithStick() override { EXPECT_EQ(stick.OpenFiles(), 0U); }

  // Checks the message and then presses Enter even if the check failed, so one wrong text does not
  // leave a pop-up over the rest of the test.
  void Dismiss(auto message) {
    EXPECT_TRUE(machine.Shows(message)) << testing::PrintToString(message);
    machine.Press(Key::Enter);
  }

  Machine machine;
  host::Disk& internal = machine.AttachDisk(host::SataPortPath(0));
  host::Disk& stick = machine.AttachUsbStick();
};

using ScreenCapture = WithStick;

TEST_F(ScreenCapture, SavesTheScreenAsItWasBeforeThePopUp) {
  // Second is left out and so is 0, which makes the expected name 18 04 03 10 15 00.
  const EFI_TIME time{.Year = 2018, .Month = 4, .Day = 3, .Hour = 10, .Minute = 15};
  // Puts the question about the defaults on the screen first, so the picture has a pop-up of its
  // own in it and the capture must leave that question open.
  machine.Press(Key::F5);
  machine.MovePointer(1000, 20);  // onto the clock, out of the way
  const host::Picture screen = machine.Screenshot();
  machine.Press(Key::F12, Key::F12);
  EXPECT_TRUE(machine.Shows(u"fs0:\\ [USB"));
  // The clock is set while the list of drives is already open, so the name can only match if it is
  // made after the choice and not when F12 was pressed.
  ASSERT_EQ(gRuntimeServices->SetTime(&time), EFI_SUCCESS);
  machine.Press(Key::Enter);
  Dismiss(u"Image saved in fs1:\\180403101500.BMP");
  EXPECT_TRUE(machine.Shows(kStrAskLoadOptimizedDefaults));

  const Contents file = stick.Get(u"\\180403101500.BMP").value();
  // A header of 54 bytes and four bytes for each of 1024 x 768 pixels: 54 + 3,145,728 = 3,145,782.
  ASSERT_EQ(file.size(), 3'145'782U);
  for (UINTN y = 80; y < 768; ++y) {  // below the clock, and left of the readings
    // Rows are stored from the bottom up. Row 767 starts at byte 54 and row 766 at 54 + 4 * 1024 =
    // 4150. The mask drops the fourth byte, which is no part of the colour.
    for (UINTN x = 0; x < 830; ++x)
      ASSERT_EQ(ReadAt<UINT32>(file, 54 + 4 * ((767 - y) * 1024 + x)) & 0xFFFFFF, screen.At(x, y));
  }
}

TEST_F(ScreenCapture, LeavesThePointerOut) {
  // Returns what the screen showed with the pointer at this place, together with the file saved
  // from it. The caller passes a different second each time, because the second is all that keeps
  // the two file names apart.
  const auto capture = [&](int x, int y, UINT8 second) {
    machine.MovePointer(x, y);
    const host::Picture screen = machine.Screenshot();
    const EFI_TIME time{.Year = 2018, .Month = 4, .Day = 3, .Hour = 10, .Minute = 15, .Second = second};
    EXPECT_EQ(gRuntimeServices->SetTime(&time), EFI_SUCCESS);
    machine.Press(Key::F12, Key::Enter);
    Dismiss(kStrCaptureSaved);
    const std::u16string name = FormatWideString(u"\\1804031015%02d.BMP", second);
    return std::pair(screen, stick.Get(name).value());
  };
  // Over the bottom bar, between its buttons, where nothing answers the pointer.
  const auto [screenA, fileA] = capture(860, 700, 1);
  const auto [screenB, fileB] = capture(960, 740, 2);
  // Without this difference the comparison of the files below would prove nothing.
  EXPECT_NE(screenA, screenB) << "the pointer is on the screen";
  const auto pixel = [](const Contents& file, UINTN x, UINTN y) {
    return ReadAt<UINT32>(file, 54 + 4 * ((767 - y) * 1024 + x)) & 0xFFFFFF;
  };
  // The rectangle from (840, 680) to the lower right corner holds both pointer positions, (860,
  // 700) and (960, 740), so a pointer drawn into either file would show up as a difference.
  for (UINTN y = 680; y < 768; ++y) {
    for (UINTN x = 840; x < 1024; ++x) ASSERT_EQ(pixel(fileA, x, y), pixel(fileB, x, y)) << x << ", " << y;
  }
}

// Backs out by key and by button, then fails in three ways. The focus has to end on the row where
// it started, and the stick must not keep even part of a picture.
TEST_F(ScreenCapture, BacksOutOrSaysWhatWentWrong) {
  machine.GoTo(u"Asset Tag");
  machine.Press(Key::F12, Key::Esc, Key::F12);
  machine.Click(u"Cancel");

  // 1,048,576 bytes, too few for the 3,145,782 of a picture.
  stick.Capacity = 1 << 20;
  machine.Press(Key::F12, Key::Enter);
  Dismiss(kStrDriveFull);
  // The capacity is still too small here, so the message also shows that a write-protected drive
  // is reported as such and not as full.
  stick.Media.ReadOnly = true;
  machine.Press(Key::F12, Key::Enter);
  Dismiss(kStrDriveNotSupported);
  // Only the internal disk remains, and that one is not offered for a capture.
  stick.Disconnect();
  machine.Press(Key::F12, Key::F12);
  Dismiss(u"Please ensure that USB flash drive with available");

  EXPECT_THAT(stick.Files(), IsEmpty());
  EXPECT_EQ(machine.FocusedPrompt(), u"Asset Tag");
}

// Open reaches the page through its link in setup and works on the real settings. OpenAnswering
// launches the same page with a made-up caller, so a test can pick the outcome of a save or a
// load.
struct OverclockProfile : WithStick {
  void Open() { machine.Activate(u"Overclock Profile"); }
  void Leave() { machine.Press(Key::Esc, Key::Enter); }
  // Leaves the resulting message to the test, since the outcome differs from case to case. With
  // kListingKey the same steps write the settings as text.
  void Save(std::u16string_view name, Key key = Key::F2) {
    machine.Press(key);
    machine.Type(name);
    machine.Press(Key::Enter);
  }
  // Clicks the file and agrees to the question. The message about the result is still to be
  // dismissed by the test.
  void Load(std::u16string_view name) { machine.Click(name), Dismiss(kStrProfileAskLoad); }

  // With a caller whose every answer is this.
  void OpenAnswering(INT64 answer) {
    // Static because the callback is a plain function pointer and can capture nothing, and because
    // the page reads the value through a pointer after the callback has returned. A later call
    // overwrites the answer.
    static INT64 result;
    result = answer;
    // The answer serves twice: as the data to be saved, eight bytes long, and as the status.
    // Negative answers have the top bit set, which marks an EFI error.
    const OC_PROFILE_CALLBACK callback = [](UINTN, UINTN* size, void** buffer) EFIAPI {
      *size = sizeof(result);
      *buffer = &result;
      return static_cast<EFI_STATUS>(result);
    };
    machine.Start([callback] { Ignore(LocateProtocol<SETUP_ACCESS_PROTOCOL>()->LaunchOcProfile(callback)); });
  }

  static constexpr Key kListingKey = Key::F2.With(EFI_RIGHT_CONTROL_PRESSED);
};

TEST_F(OverclockProfile, IsSavedInAFolderAndLoadedBack) {
  host::Disk& second = machine.AttachDisk(host::UsbPortPath(7), true);
  // Makes the folder and also a longer file under the name that is saved below, so the save has to
  // replace it.
  second.Put(u"\\Tuned\\daily.CMO", Contents(5000));
  machine.Choose(u"Power Saving Mode", u"Enabled");
  Open();
  machine.Click(u"fs2:\\");
  machine.Press(Key::Enter);
  EXPECT_TRUE(machine.Shows(u"File Path: fs2:\\Tuned\\"));
  Save(u"daily");
  Dismiss(u"BIOS settings saved: fs2:\\Tuned\\daily.CMO");
  machine.Press(Key::Tab, Key::Enter);  // Exit
  machine.Click(u"No");
  EXPECT_TRUE(machine.Shows(u"File Path: fs2:\\Tuned\\"));
  Leave();

  // Set to the opposite value, so that Enabled at the end can only have come from the loaded file.
  machine.Choose(u"Power Saving Mode", u"Disabled");
  Open();
  // A newly opened page starts at the first USB drive again and not in the folder used last.
  EXPECT_TRUE(machine.Shows(u"File Path: fs1:\\"));
  machine.Press(Key::Down, Key::Enter, Key::Enter);
  // A capture in between, even inside a question, leaves the page its drives.
  machine.Click(u"daily.CMO");
  // The question about loading is open at this point. It has to be there again once the message of
  // the capture is gone, and its answer must still load the file.
  machine.Press(Key::F12, Key::Enter);
  Dismiss(kStrCaptureSaved);
  Dismiss(kStrProfileAskLoad);
  Dismiss(kStrProfileLoaded);
  Leave();
  machine.GoTo(u"Power Saving Mode");
  EXPECT_EQ(machine.ValueOf(u"Power Saving Mode"), u"Enabled");
}

TEST_F(OverclockProfile, ExplainsWhyAFileWasNotLoaded) {
  stick.Put(u"\\a.CMO", Contents{1});
  const std::pair<INT64, std::u16string_view> cases[] = {{-1, u"damaged"},
                                                         {-2, u"this platform"},
                                                         {-3, u"this CPU family"},
                                                         {-4, u"failed to load"},
                                                         {1, u"failed to load"}};
  // The last row is positive, which is not an EFI error, yet any answer but 0 has to count as a
  // failed load. The page is opened anew for each row because Leave closes it.
  for (const auto& [answer, message] : cases) {
    OpenAnswering(answer);
    Load(u"a.CMO");
    Dismiss(message);
    Leave();
    ASSERT_TRUE(SetupPageIsShown());
  }
  // With 0 the caller would accept the file, so the message can only come from the failed read.
  OpenAnswering(0);
  stick.Reads.Arm(EFI_DEVICE_ERROR);
  Load(u"a.CMO");
  Dismiss(kStrProfileNotRead);
}

TEST_F(OverclockProfile, AFailedSaveIsReportedAndLeavesTheOldFile) {
  stick.Put(u"\\a.CMO", Contents{1});
  // The folder exists, so b\a would be a valid path. It is refused because a name may not contain
  // a separator.
  stick.MakeFolder(u"\\b");
  OpenAnswering(-1);
  Save(u"a");
  Dismiss(kStrProfileNotSaved);
  Leave();

  OpenAnswering(0);
  // An empty name brings up no message, so there is nothing to dismiss before the next one.
  Save(u"");
  for (const CHAR16* name : {u"b\\a", u"b/a", u"fs0:a"}) Save(name), Dismiss(kStrProfileBadName);
  // The caller supplies eight bytes, so a write that takes only four is a short one, for the
  // profile as for the listing.
  stick.LargestTransfer = 4;
  for (const Key key : {Key::F2, kListingKey}) Save(u"a", key), Dismiss(kStrProfileNotSaved);
  stick.Media.ReadOnly = true;
  Save(u"c");
  Dismiss(kStrDriveNotSupported);

  EXPECT_TRUE(SetupPageIsShown());
  // Neither the refused names nor the short writes may leave a file behind, and the old one keeps
  // its single byte.
  EXPECT_THAT(stick.Files(), ElementsAre(u"\\a.CMO"));
  EXPECT_EQ(stick.Get(u"\\a.CMO"), Contents{1});
}

TEST_F(OverclockProfile, ListsTheSettingsThatAreNotHidden) {
  machine.Fill(u"Asset Tag", u"Lab 7");
  machine.Choose(u"Fast Boot", u"Disabled");
  Open();
  Save(u"X", kListingKey);
  Dismiss(u"BIOS settings saved: fs1:\\X_setting.txt");

  const Contents file = stick.Get(u"\\X_setting.txt").value();
  const std::u16string text = WideTextIn(file);
  // Two bytes for each character with none left over; the first character is the byte order mark,
  // which is cut off before the comparison.
  ASSERT_EQ(text.size() * 2, file.size());
  EXPECT_EQ(text.front(), 0xFEFF);
  const std::string listing = Narrow(text.substr(1));
  EXPECT_THAT(listing, testing::MatchesRegex("\\[2026/06/15 10:3.:..]\r\n.*]\r\n"));
  for (const std::string line : {"Asset Tag [Lab 7]", "Fast Boot [Disabled]", "USB Support [Full]",
                                 "NumLock at Start [Enabled]", "POST Delay Time (s) [3]"}) {
    // The line break before and after makes this match a whole line. The first line is the date,
    // so even the first setting has a break before it.
    EXPECT_THAT(listing, HasSubstr("\n" + line + "\r"));
  }
  for (const char* absent : {"CPU Offset Sign", "Password", "Boot Option #", "System Date"}) {
    EXPECT_THAT(listing, Not(HasSubstr(absent)));
  }
}

}  // namespace
