/*
 * Drives updates from storage devices and from capsules handed over at boot, on a simulated
 * machine with a stick. Reading an image checks it and, if it passes, starts the driver it
 * carries, whose FirmwareFlashProtocol takes the place of the resident one until the image is
 * declined or fails. The tests therefore watch which protocol is installed and how many drivers
 * have started, besides the texts, the chip and the resets. LocalUpdate goes through the pages by
 * mouse and keys, and SpecialBoot builds on it with a HOB list that is in place before the power
 * comes on.
 */
#include "base/byte_writer.h"
#include "base/text.h"
#include "gui/pages/board/board_variables.h"
#include "gui/pages/model/main_pages.h"
#include "gui/toolkit/desktop.h"
#include "host/device_paths.h"
#include "platform/uefi/firmware_flash.h"
#include "tests/support/shown_texts.h"
#include "tests/support/update_test.h"

namespace {

using tools::Section;

struct BadImage {
  const CHAR16* Name;
  tools::Blob File;
  // What the storage page shows for this image. A capsule delivered at boot gets one common
  // message instead, whatever is wrong with it.
  EFI_STRING_ID Message;
};

struct LocalUpdate : UpdateTest {
  void OpenStorage() {
    BootIntoUtility();
    machine.Press(Key::Enter, Key::Enter);
  }

  // Needs the file list on the screen. It returns after the image has been read and judged, with
  // either the question whether to flash or a complaint showing.
  void Read(std::u16string_view name) {
    machine.Click(name);
    ASSERT_TRUE(machine.Shows(kStrUpdateAskRead));
    machine.Press(Key::Enter);
  }

  // Ends several tests to show that the failures before it left the page, the protocol and the
  // chip usable.
  void ExpectGoodImageFlashes() {
    Read(u"GOOD.CAP");
    EXPECT_TRUE(EnterLeadsTo(kStrUpdateSucceeded));
    EXPECT_TRUE(ChipHolds(capsule));
  }

  // The file's text stands in for a PE image. "HOST DRIVER Idle" refers to an image defined under
  // that name, while a text such as "no image" cannot be loaded.
  Blob CapsuleWithDriver(std::string_view file) {
    return MakeCapsule(FlashDriverVolume({Section(EFI_SECTION_PE32, ElementBytes(file))}));
  }

  std::vector<BadImage> BadImages() {
    // Its extractor would be a protocol whose first member is no function.
    const Blob trap = ByteWriter().Write(FirmwareFlashProtocol::kGuid).LittleEndian32(24).Take();
    return {
        {u"TAMPERED.CAP", Tampered(), kStrUpdateNotProper},
        {u"FOREIGN.CAP", Foreign(), kStrUpdateNotProper},
        {u"TRAP.CAP", MakeCapsule(FlashDriverVolume({Section(EFI_SECTION_GUID_DEFINED, trap)}), "OTHER"),
         kStrUpdateNotProper},
        {u"CUT.CAP", Blob(capsule.begin(), capsule.end() - 1), kStrUpdateNotUefi},
        {u"TEXT.CAP", Blob(9000, 'x'), kStrUpdateNotUefi},
        {u"UNLOADABLE.CAP", CapsuleWithDriver("no image"), kStrUpdateNotUefi},
    };
  }

  // Lets blocks 0 to 19 through, fails once at block 20 and puts the real function back, so a
  // later flash succeeds. The chip's protocol must exist already. Do not call it again before the
  // failure has happened, or the saved function would be Broken::Write itself, calling itself
  // without end.
  static void BreakChipAtBlock20() {
    // Static because a member function of a local class cannot reach the automatic variables
    // around it.
    static decltype(Chip::WriteBlock) write;
    struct Broken {
      static EFI_STATUS EFIAPI Write(UINTN block, const UINT8* data) {
        if (block < 20) return write(block, data);
        LocateProtocol<Chip>()->WriteBlock = write;
        return EFI_DEVICE_ERROR;
      }
    };
    write = std::exchange(LocateProtocol<Chip>()->WriteBlock, Broken::Write);
  }

  void SetUp() override { stick.Put(u"GOOD.CAP", capsule); }
};

TEST_F(LocalUpdate, LeadsFromTheToolsTabToAFlashedChipAndResetsByItself) {
  stick.Put(u"\\BIOS\\new.cap.bak", capsule);
  machine.EnterSetup();
  machine.Activate(u"SY Flash Utility");
  machine.Click(u"Next");
  machine.Click(u"via Storage Devices(s)");
  ASSERT_TRUE(machine.Shows(kStrUpdateAskMethod));
  machine.Click(u"Next");
  EXPECT_FALSE(machine.Shows(kStrUpdateAskMethod));
  EXPECT_TRUE(machine.Shows(u"Model: VANTA-K100Q-X-R2") && machine.Shows(u"Version: 1002") &&
              machine.Shows(u"01/15/2018"));

  machine.Press(Key::Enter, Key::Down, Key::Enter, Key::Down, Key::Enter, Key::Enter);
  EXPECT_TRUE(machine.Shows(u"Ver. 1003") && machine.Shows(u"Version: 1003") && machine.Shows(u"Date: 03/20/2018"));
  // Reading the file has filled in its version and date, but nothing may be written before the
  // next Enter.
  EXPECT_TRUE(ChipIsUntouched());

  ASSERT_TRUE(EnterLeadsTo(kStrUpdateProcessing));
  const host::Picture early = machine.Screenshot();
  // Neither Exit nor Esc may interrupt the flashing. The changed picture shows that the page goes
  // on drawing meanwhile.
  machine.Click(u"Exit");
  machine.Press(Key::Esc);
  EXPECT_FALSE(machine.Shows(kStrUpdateAskLeave));
  EXPECT_NE(machine.Screenshot(), early);

  ASSERT_TRUE(Await(kStrUpdateSucceeded));
  EXPECT_TRUE(machine.Shows(u"File Path: fs0:\\BIOS\\VANTA-K100Q-X-R2-VELK-1003.CAP"));
  EXPECT_TRUE(ChipHolds(capsule));
  machine.Press(Key::Enter);
  // The reset comes by itself between 4 and 5.1 seconds after the Enter.
  machine.Wait(4s);
  EXPECT_EQ(machine.Resets(), 0);
  machine.Wait(1100ms);
  EXPECT_EQ(machine.Resets(), 1);
}

TEST_F(LocalUpdate, RunsNothingOfABadImageEvenAfterAGoodOneWasDeclined) {
  std::vector<BadImage> images = BadImages();
  images.push_back({u"EMPTY.CAP", {}, kStrUpdateReadFailed});
  for (const BadImage& image : images) stick.Put(image.Name, image.File);
  OpenStorage();
  const auto* resident = LocateProtocol<FirmwareFlashProtocol>();
  Read(u"GOOD.CAP");
  // The good image's driver has started and installed its own protocol. Declining has to bring the
  // resident one back, or the next image would be judged by code from this one.
  EXPECT_NE(LocateProtocol<FirmwareFlashProtocol>(), resident);
  machine.Click(u"No");

  for (const BadImage& image : images) {
    Read(image.Name);
    EXPECT_TRUE(machine.Shows(image.Message)) << Narrow(image.Name);
    EXPECT_EQ(LocateProtocol<FirmwareFlashProtocol>(), resident);
    machine.Press(Key::Enter);
  }
  // The one start belongs to the good image that was declined, so no bad image got as far as
  // running its driver.
  EXPECT_EQ(DriverStarts(), 1);
  EXPECT_TRUE(ChipIsUntouched());
  EXPECT_EQ(stick.OpenFiles(), 0U);
  ExpectGoodImageFlashes();
}

TEST_F(LocalUpdate, GetsTheResidentProtocolBackFromADriverThatFailsOrInstallsNothing) {
  // Failing returns an error from its entry point, while Idle starts but installs no protocol. The
  // two lead to different messages.
  machine.Images().Define("Failing", [](EFI_HANDLE) { return EFI_DEVICE_ERROR; });
  machine.Images().Define("Idle");
  stick.Put(u"FAILING.CAP", CapsuleWithDriver("HOST DRIVER Failing\n"));
  stick.Put(u"IDLE.CAP", CapsuleWithDriver("HOST DRIVER Idle\n"));
  OpenStorage();
  Read(u"FAILING.CAP");
  EXPECT_TRUE(machine.Shows(kStrUpdateNotUefi));
  machine.Press(Key::Enter);
  Read(u"IDLE.CAP");
  EXPECT_TRUE(machine.Shows(kStrUpdateNotProper));
  machine.Press(Key::Enter);
  ExpectGoodImageFlashes();
}

TEST_F(LocalUpdate, RefusesEveryImageWithoutAResidentProtocol) {
  OpenStorage();
  Ignore(UninstallProtocol(LocateHandles<FirmwareFlashProtocol>()[0], *LocateProtocol<FirmwareFlashProtocol>()));
  Read(u"GOOD.CAP");
  EXPECT_TRUE(machine.Shows(kStrUpdateNotProper));
  EXPECT_EQ(DriverStarts(), 0);
}

TEST_F(LocalUpdate, ReportsAFailedFlashAndGivesTheKeysBack) {
  OpenStorage();
  BreakChipAtBlock20();
  Read(u"GOOD.CAP");
  // The first Enter starts the flashing and the second arrives while it runs. It must not close
  // the failure message that comes later; the Enter after the wait does that.
  machine.Press(Key::Enter, Key::Enter);
  machine.Wait(8s);
  EXPECT_TRUE(machine.Shows(kStrUpdateFlashFailed) && machine.Shows(u"The flash chip could not be written."));
  EXPECT_EQ(machine.Resets(), 0);
  machine.Press(Key::Enter);
  EXPECT_FALSE(machine.Shows(kStrUpdateFlashFailed) || machine.Shows(kStrUpdateProcessing));
  ExpectGoodImageFlashes();
}

TEST_F(LocalUpdate, WarnsOfEncryptedDrivesWhenATpmIsActive) {
  OpenStorage();
  // The test marks the TPM as active in both places, the cached setup and the stored variable.
  CachedBoardSetup()->TpmAbsent = 0;
  auto setup = machine.Variables().Read<BOARD_SETUP_DATA>(kBoardSetupName);
  setup.TpmActiveStatus = 1;
  machine.Variables().Set(kBoardSetupName, kBoardSetupGuid, BytesOf(setup),
                          machine.Variables().Find(kBoardSetupName)->Attributes);
  machine.Click(u"GOOD.CAP");
  ASSERT_TRUE(machine.Shows(kStrUpdateEncryptionNotice));
  machine.Click(u"No");
  EXPECT_FALSE(machine.Shows(kStrUpdateAskRead));
  machine.Click(u"GOOD.CAP");
  EXPECT_TRUE(EnterLeadsTo(kStrUpdateAskRead));
}

TEST_F(LocalUpdate, IsEnteredOnceOnRequestListsEveryVolumeAndLeadsBackToSetup) {
  machine.AttachDisk(host::SataPortPath(3)).Put(u"ONDISK.CAP", capsule);
  OpenStorage();
  // The request is cleared to a single zero byte on entry, so the next boot does not lead here
  // again.
  EXPECT_EQ(machine.Variables().Data(kUpdateRequestName), Blob{0});
  machine.Press(Key::Down, Key::Enter);
  EXPECT_TRUE(machine.Shows(u"File Path: fs1:\\") && machine.Shows(u"ONDISK.CAP"));
  machine.Press(Key::Left, Key::Up, Key::Enter);
  EXPECT_TRUE(machine.Shows(u"GOOD.CAP"));
  machine.Press(Key::Tab, Key::Enter);
  EXPECT_TRUE(machine.Shows(kStrUpdateAskLeave));
  // Esc answers the question and stays in the utility. The second Esc asks again, and Enter then
  // leaves for setup.
  machine.Press(Key::Esc);
  EXPECT_FALSE(SetupPageIsShown());
  machine.Press(Key::Esc, Key::Enter);
  EXPECT_TRUE(SetupPageIsShown());
}

// Every row of the tool page lies within reach of the arrows, and the focus is never out of sight.
TEST_F(LocalUpdate, TheToolPageIsDrivenByTheArrowsAlone) {
  machine.AttachDisk(host::SataPortPath(3));  // fs1, without a capsule
  BootIntoUtility();
  machine.Click(u"via Internet");
  machine.Press(Key::Enter);
  ASSERT_TRUE(machine.Shows(kStrNetConnection));
  machine.Press(Key::Esc);
  // The focus counts as seen if some text on the screen lies within the focused view. No focus at
  // all counts as unseen.
  const auto focusIsSeen = [] {
    const CView* focused = GetFocusList().GetFocused();
    return focused &&
           std::ranges::any_of(ShownTexts(), [&](const ShownText& shown) { return shown.View->IsInside(*focused); });
  };
  int presses = 0;
  const auto press = [&](std::initializer_list<Key> keys) {
    for (const Key key : keys) {
      machine.Press(key);
      ++presses;
      EXPECT_TRUE(focusIsSeen()) << "after key " << presses;
    }
  };
  // Tells what has the focus by what Enter opens, then closes it with Esc so that the focus is
  // back for the next step.
  const auto enterShows = [&](EFI_STRING_ID text) {
    machine.Press(Key::Enter);
    const bool shown = machine.Shows(text);
    machine.Press(Key::Esc);
    return shown;
  };
  EXPECT_TRUE(enterShows(kStrNetConnection)) << "the focus came back to the internet button";

  press({Key::Down, Key::Down, Key::Down});  // fs0, fs1, GOOD.CAP
  EXPECT_TRUE(enterShows(kStrUpdateAskRead));
  press({Key::Down});
  EXPECT_TRUE(enterShows(kStrUpdateAskLeave));
  // Down from Exit, the last stop, wraps round to the internet button.
  press({Key::Down});
  EXPECT_TRUE(enterShows(kStrNetConnection));
  press({Key::Up, Key::Up});  // Exit, GOOD.CAP
  EXPECT_TRUE(enterShows(kStrUpdateAskRead));
  press({Key::Up, Key::Up, Key::Up});  // fs1, fs0, the internet button
  EXPECT_TRUE(enterShows(kStrNetConnection));

  press({Key::End});
  EXPECT_TRUE(enterShows(kStrUpdateAskLeave));
  press({Key::Home});
  EXPECT_TRUE(enterShows(kStrNetConnection));
  press({Key::PageDown, Key::Down, Key::Enter});  // opens fs1, where the folder has no row to show
  EXPECT_TRUE(machine.Shows(u"File Path: fs1:\\"));
  press({Key::Down});
  EXPECT_TRUE(enterShows(kStrUpdateAskLeave));
}

struct SpecialBoot : LocalUpdate {
  void Boot(EFI_BOOT_MODE mode, Bytes file = {}) {
    const EFI_CAPSULE_HEADER wrapper{Guid("BCC25DD6-AFA3-5269-98CC-4F5A48152086"), sizeof(wrapper)};
    // The HOBs hold bare addresses, so the bytes and the list are members that outlive this call.
    // The table is installed before the power comes on because the firmware looks for it during
    // the boot.
    delivered = ByteWriter().Write(wrapper).Append(file).Take();
    hobs.Handoff = {.Header = {1, sizeof(hobs.Handoff)}, .BootMode = mode};
    const EFI_HOB_GENERIC_HEADER capsuleHob{EFI_HOB_TYPE_UEFI_CAPSULE, sizeof(EFI_HOB_UEFI_CAPSULE)};
    // The first is cut off inside its header.
    hobs.Capsules[0] = {capsuleHob, reinterpret_cast<UINTN>(delivered.data()), 20};
    hobs.Capsules[1] = {capsuleHob, reinterpret_cast<UINTN>(delivered.data()), delivered.size()};
    Ignore(gBootServices->InstallConfigurationTable(&hobs.Handoff.kGuid, &hobs));
    machine.PowerOn();
    machine.Press(Key::Delete);
  }

  Blob delivered;
  // A reader steps from one HOB to the next by the length in its header, so these must lie without
  // gaps, in this order, with End last. Their sizes are multiples of 8 (56, 24 and 24), which
  // leaves no padding.
  struct {
    EFI_HOB_HANDOFF_INFO_TABLE Handoff;
    EFI_HOB_UEFI_CAPSULE Capsules[2];
    EFI_HOB_GENERIC_HEADER End{EFI_HOB_TYPE_END_OF_HOB_LIST, sizeof(End)};
  } hobs;
};

TEST_F(SpecialBoot, FlashesADeliveredCapsuleUnasked) {
  Boot(BOOT_ON_FLASH_UPDATE, capsule);
  ASSERT_TRUE(Await(kStrUpdateSucceeded));
  EXPECT_TRUE(ChipHolds(capsule));
  machine.Click(u"Ok");
  // The reset follows the click at once, without the delay of an update from storage.
  EXPECT_EQ(machine.Resets(), 1);
}

TEST_F(SpecialBoot, RefusesBadCapsulesAndGoesOnWithTheStick) {
  for (const BadImage& image : BadImages()) {
    machine.PowerCycle();
    Boot(BOOT_ON_FLASH_UPDATE, image.File);
    EXPECT_TRUE(Await(kStrUpdateCapsuleFailed));
    EXPECT_TRUE(ChipIsUntouched());
  }
  EXPECT_EQ(DriverStarts(), 0);
  machine.Press(Key::Enter);
  ExpectGoodImageFlashes();
}

TEST_F(SpecialBoot, ArmsNoResetWhenACapsuleFailsToFlash) {
  // Brings up the chip's protocol first, as there is nothing to break before that.
  machine.PrepareBoard();
  BreakChipAtBlock20();
  Boot(BOOT_ON_FLASH_UPDATE, capsule);
  // Longer than the five seconds or so after which a successful update resets the machine.
  machine.Wait(10s);
  EXPECT_TRUE(machine.Shows(kStrUpdateCapsuleFailed));
  EXPECT_EQ(machine.Resets(), 0);
}

TEST_F(SpecialBoot, RecoveryAsksForNoMethodWorksWithoutDrivesAndEndsInAReset) {
  stick.Disconnect();
  Boot(BOOT_IN_RECOVERY_MODE);
  ASSERT_TRUE(Await(kStrUpdateUtility));
  EXPECT_FALSE(machine.Shows(kStrUpdateAskMethod));
  machine.Press(Key::Esc, Key::Enter);
  EXPECT_EQ(machine.Resets(), 1);
}

}  // namespace
