/*
 * Runs the engine's power-on screen on a simulated machine and checks it by the console's text,
 * the screenshot's pixels and the installed ACPI tables. Each test powers on, which loads the
 * driver, before it prints or draws. A logo is drawn with tracking on, which yields its bounds;
 * the screen is then captured as a BMP file, which is drawn again or installed as the boot
 * graphics table.
 */
#include "engine/text/screen/post_screen.h"

#include <gmock/gmock.h>

#include <numeric>

#include "base/format.h"
#include "base/protocols.h"
#include "engine/core/upper_layers.h"
#include "engine/text/screen/bgrt.h"
#include "engine/text/screen/post_images.h"
#include "engine/text/screen/post_messages.h"
#include "engine/text/screen/post_progress.h"
#include "platform/uefi/acpi.h"
#include "tests/support/acpi_tables.h"
#include "tests/support/text_machine.h"

namespace {

using testing::ElementsAre;
using testing::FieldsAre;
using testing::IsEmpty;

// Three different channels show a swapped order: a screenshot reads this as 0xF08010, a BMP file
// holds it as 10 80 F0.
constexpr EFI_GRAPHICS_OUTPUT_BLT_PIXEL kOrange{.Blue = 0x10, .Green = 0x80, .Red = 0xF0, .Reserved = 0};

class PostScreen : public testing::Test, public TextMachine {
 protected:
  // The logo mode is stored before the driver loads. A failed ASSERT leaves only this helper, so
  // the calling test goes on.
  void PowerOnWith(LogoMode logo) {
    StorePasswords(PasswordData({}, {}, logo));
    ASSERT_EQ(LoadDriver(), EFI_SUCCESS);
  }

  // Draws an orange rectangle as the logo, and returns where it went.
  ScreenRect DrawLogo(UINT32 alignment, UINTN width, UINTN height, INTN x, INTN y) {
    const std::vector pixels(width * height, kOrange);
    GopClearScreen();
    LogoTrackingStart();
    PostBlitAligned(pixels.data(), IMAGE_ALIGN{alignment}, width, height, x, y, width);
    LogoTrackingStop();
    return LogoBounds();
  }

  void PrintLines(int count) {
    for (int line = 1; line <= count; ++line)
      Ignore(gPostUi.PrintMessage(FormatWideString(u"line %02d", line).c_str()));
  }
};

TEST_F(PostScreen, MessagesBreakWrapAndContinueAtTheCursor) {
  PowerOnWith(LogoMode::Off);
  const UINTN top = gPostCursorRow;
  ASSERT_GT(top, 0u) << "the picture comes first";
  // The lone carriage return goes back to column 0, so "new" overwrites "old" and leaves "new
  // text". The dashes start a line of their own at top + 3 and push "rest" onto top + 4. The first
  // Cursor message starts on top + 5, where the second continues it.
  PostPrintMessage(u"old text\rnew\r\nsecond\nthird", PostMessageMode::Area);
  PostPrintMessage(std::u16string(80, u'-') + u"rest", PostMessageMode::Area);
  PostPrintMessage(u"side ", PostMessageMode::Cursor);
  PostPrintMessage(u"by side", PostMessageMode::Cursor);
  EXPECT_EQ(TextAt(0, top, 8), u"new text");
  EXPECT_EQ(TextAt(0, top + 2, 5), u"third");
  EXPECT_EQ(TextAt(79, top + 3, 2), u"- ");
  EXPECT_EQ(TextAt(0, top + 4, 5), u"rest ");
  EXPECT_EQ(TextAt(0, top + 5, 12), u"side by side");
}

TEST_F(PostScreen, ThePictureStandsAtTheTopOfTheCentredTextArea) {
  Firmware().Screen.OfferModes({{1024, 768}});
  PowerOnWith(LogoMode::Off);
  // The picture's rule, 62 pixels down, starts at its left edge.
  const host::Picture screen = Screenshot();
  // The rule's corner is lit, and its neighbours to the left and above are black. An area 800
  // pixels wide, centred in 1024, starts at (1024 - 800) / 2 = 112.
  EXPECT_NE(screen.At(112, 89 + 62), 0u);
  EXPECT_EQ(screen.At(111, 89 + 62), 0u);
  EXPECT_EQ(screen.At(112, 89 + 61), 0u);
  EXPECT_EQ(gPostCursorRow, 4u) << "below the picture's 76 pixels";
}

TEST_F(PostScreen, ALongMessageScrollsInsideTheArea) {
  PowerOnWith(LogoMode::Off);
  std::u16string message;
  for (int line = 1; line <= 40; ++line) message += FormatWideString(u"\nline %02d", line);
  PostPrintMessage(message, PostMessageMode::Area);
  EXPECT_EQ(TextAt(0, 23, 7), u"line 39");
  EXPECT_EQ(TextAt(0, 24, 7), u"line 40");
  EXPECT_EQ(TextAt(0, 25, 7), u"       ");
}

TEST_F(PostScreen, TheNewestMessagesBehindTheLogoAppearBelowThePicture) {
  PowerOnWith(LogoMode::Automatic);
  PrintLines(30);
  EXPECT_FALSE(Shows(u"line"));
  Press(Key::Tab);
  EXPECT_EQ(TextAt(0, 0, 7), u"       ");
  EXPECT_EQ(TextAt(0, 23, 7), u"line 29");
  EXPECT_EQ(TextAt(0, 24, 7), u"line 30");
}

TEST_F(PostScreen, WorksWithoutConsoleControl) {
  PowerOnWith(LogoMode::Automatic);
  const host::Picture logo = Screenshot();
  gConsoleControl = nullptr;
  const ScreenCapture capture = GopCaptureScreen();
  GopSetClosestMode(gLogoScreenWidth == 800 ? 1024 : 800, 700);
  GopRestoreScreen(capture);
  EXPECT_TRUE(Screenshot() == logo);
}

TEST_F(PostScreen, PicturesAreAlignedAndClipped) {
  PowerOnWith(LogoMode::Off);
  GopSetClosestMode(1000, 750);
  // Indexed by alignment number, 0 to 9, so the order matters. The 10 and 20 count inwards from
  // the aligned edge: 1024 - 100 - 10 = 914 and 768 - 50 - 20 = 698. Number 8 puts the picture's
  // middle at 268 + 25 = 293, about 0.382 of the height, not at half.
  const std::pair<UINTN, UINTN> corners[] = {{10, 20},   {462, 20}, {914, 20}, {914, 359}, {914, 698},
                                             {462, 698}, {10, 698}, {10, 359}, {462, 268}, {10, 20}};
  for (UINT32 alignment = 0; const auto& [x, y] : corners) {
    EXPECT_THAT(DrawLogo(alignment++, 100, 50, 10, 20), FieldsAre(x, y, 100, 50));
  }
  EXPECT_THAT(DrawLogo(IMAGE_ALIGN_CENTER, 500, 100, 0, 0), FieldsAre(262, 334, 500, 100));
  EXPECT_THAT(DrawLogo(IMAGE_ALIGN_TOP_LEFT, 100, 50, -30, 748), FieldsAre(0, 748, 70, 20));
  EXPECT_THAT(DrawLogo(IMAGE_ALIGN_TOP_LEFT, 100, 50, 2000, 0), FieldsAre(0, 0, 0, 0));
  // Another driver's badge may stand as far from an edge as its coordinates reach.
  for (const INTN far : {std::numeric_limits<INTN>::min(), std::numeric_limits<INTN>::max()}) {
    // 924 minus the smallest INTN does not fit an INTN; a wrapped result could land back on the
    // screen.
    for (UINT32 alignment = IMAGE_ALIGN_TOP_RIGHT; alignment <= IMAGE_ALIGN_BOTTOM_LEFT; ++alignment)
      EXPECT_THAT(DrawLogo(alignment, 100, 50, far, far), FieldsAre(0, 0, 0, 0)) << alignment << ", " << far;
  }
}

TEST_F(PostScreen, ALogoIsScaledToTheGoldenSection) {
  Firmware().Screen.OfferModes({{1920, 1080}});
  PowerOnWith(LogoMode::Off);
  DrawLogo(IMAGE_ALIGN_TOP_LEFT, 800, 600, 0, 0);
  const PoolBuffer file = LogoCaptureBmp();
  gLogoScaleMode = true;
  LogoTrackingStart();
  ASSERT_EQ(PostDrawImage(file, IMAGE_ALIGN_TOP, 0, 0, true), EFI_SUCCESS);
  // The height is 1080 * 0.4 = 432 and the width keeps 4:3, so 576. The middle is at 196 + 216 =
  // 412, about 0.382 of 1080.
  EXPECT_THAT(LogoBounds(), FieldsAre(672, 196, 576, 432));
  // This lies outside the first drawing of 800 by 600, so the orange must come from the scaled
  // picture.
  EXPECT_EQ(Screenshot().At(1240, 620), 0xF08010u);
  EXPECT_EQ(PostDrawImage(ElementBytes(std::string("GIF89a")), IMAGE_ALIGN_TOP, 0, 0, true), EFI_UNSUPPORTED);
}

TEST_F(PostScreen, TheProgressBarFillsStepByStepInsideItsFrame) {
  PowerOnWith(LogoMode::Automatic);
  ASSERT_EQ(gPostUi.StartProgressBar(10, 10, 100, 10, 4), EFI_SUCCESS);
  gProgressBar.GraphicsReady = true;
  ASSERT_EQ(gPostUi.AdvanceProgressBar(), EFI_SUCCESS);
  const host::Picture screen = Screenshot();
  // The frame takes the outermost pixels, 10 and 109, which leaves 98 inside. One step of four
  // fills 98 / 4 = 24 of them, 11 to 34; 35 is still empty.
  EXPECT_THAT((std::array{screen.At(34, 15), screen.At(35, 15), screen.At(109, 15), screen.At(110, 15)}),
              ElementsAre(0xC0C0C0, 0, 0xC0C0C0, 0));
}

const BGRT_TABLE& FirstBgrt(const AcpiTables& acpi) { return *reinterpret_cast<const BGRT_TABLE*>(acpi.First("BGRT")); }

TEST_F(PostScreen, TheBootGraphicsTableFollowsTheLogo) {
  AcpiTables acpi;
  PowerOnWith(LogoMode::Off);
  DrawLogo(IMAGE_ALIGN_TOP_LEFT, 5, 2, 40, 50);
  GopFillRect({40, 51, 1, 1}, {1, 2, 3, 0});
  GopFillRect({43, 51, 1, 1}, {4, 5, 6, 0});
  BgrtInstall(LogoCaptureBmp(), 40, 50);
  ASSERT_THAT(acpi.Signatures(), ElementsAre("BGRT"));
  EXPECT_THAT(FirstBgrt(acpi), FieldsAre(testing::_, 1, 1, 0, testing::_, 40, 50));
  const auto* file = reinterpret_cast<const UINT8*>(FirstBgrt(acpi).ImageAddress);
  // BMP rows run from the bottom up, so the row with the two marked pixels comes first: 15 bytes,
  // a zero that pads them to 16, then the start of the top row.
  EXPECT_THAT(std::vector(file + 54, file + 73),
              ElementsAre(1, 2, 3, 0x10, 0x80, 0xF0, 0x10, 0x80, 0xF0, 4, 5, 6, 0x10, 0x80, 0xF0, 0, 0x10, 0x80, 0xF0));
  // Zeros follow the file to the end of its 4 MiB.
  EXPECT_EQ(std::count(file + 86, file + (4u << 20), 0), (4 << 20) - 86);

  // A repeated call must leave Displayed at 0.
  BgrtInvalidateLogo();
  BgrtInvalidateLogo();
  EXPECT_EQ(FirstBgrt(acpi).Displayed, 0);
  const UINTN before = Pool().BytesInUse();
  BgrtUninstall();
  EXPECT_THAT(acpi.Signatures(), IsEmpty());
  EXPECT_GE(before - Pool().BytesInUse(), 4u << 20);
}

TEST_F(PostScreen, ALargeLogoMakesTheSameFileForTheBootGraphicsTable) {
  Firmware().Screen.OfferModes({{1920, 1080}});
  PowerOnWith(LogoMode::Off);
  DrawLogo(IMAGE_ALIGN_TOP_LEFT, 1280, 1024, 0, 0);
  GopFillRect({1279, 0, 1, 1}, {1, 2, 3, 0});
  const PoolBuffer file = LogoCaptureBmp();
  // Rows of 3840 bytes need no padding. The top row is the last in the file, so its marked right
  // end makes the final three bytes.
  constexpr UINTN kFileSize = 54 + 1280 * 3 * 1024;
  ASSERT_EQ(file.size(), 4u << 20);
  EXPECT_THAT(std::vector(&file[kFileSize - 6], &file[kFileSize]), ElementsAre(0x10, 0x80, 0xF0, 1, 2, 3));
  EXPECT_EQ(std::count(&file[kFileSize], file.end(), 0), (4 << 20) - kFileSize);
}

// An operating system reads the first table of a kind, so ours must stay before what others install later.
TEST_F(PostScreen, AnInvalidatedBootGraphicsTableKeepsItsPlace) {
  AcpiTables acpi;
  PowerOnWith(LogoMode::Off);
  DrawLogo(IMAGE_ALIGN_TOP_LEFT, 3, 2, 40, 50);
  BgrtInstall(LogoCaptureBmp(), 40, 50);
  BGRT_TABLE other{.Header = {.Signature = {'B', 'G', 'R', 'T'}, .Length = sizeof(BGRT_TABLE)}, .Displayed = 1};
  // Summed while Checksum is still 0, so that the table's bytes add up to 0 modulo 256, as ACPI
  // asks.
  other.Header.Checksum = static_cast<UINT8>(-std::accumulate(BytesOf(other).begin(), BytesOf(other).end(), 0));
  auto* tables = LocateProtocol<EFI_ACPI_TABLE_PROTOCOL>();
  UINTN key = 0;
  ASSERT_EQ(tables->InstallAcpiTable(tables, &other, sizeof(other), &key), EFI_SUCCESS);

  BgrtInvalidateLogo();
  EXPECT_THAT(FirstBgrt(acpi), FieldsAre(testing::_, 1, 0, 0, testing::_, 40, 50));
  EXPECT_THAT(acpi.Signatures(), ElementsAre("BGRT", "BGRT"));
}

}  // namespace
