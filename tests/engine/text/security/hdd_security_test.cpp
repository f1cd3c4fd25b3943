#include "engine/text/security/hdd_security.h"

#include <gmock/gmock.h>

#include "base/byte_writer.h"
#include "base/protocols.h"
#include "base/text.h"
#include "board/lockable_drives.h"
#include "engine/core/forms/records.h"
#include "engine/core/hii_strings.h"
#include "engine/core/variables/variable_cache.h"
#include "engine/text/security/hdd_devices.h"
#include "engine/text/security/hdd_security_page.h"
#include "tests/support/text_machine.h"

namespace {

using testing::ElementsAre;

constexpr UINT32 kInvalidDrivePasswordCode = 0x03051004;

class DriveSecurity : public testing::Test, public TextMachine {
 protected:
  void Lock(const CHAR16* drive, std::string_view password) {
    const board::DrivePasswords passwords{.User = board::DrivePasswordDigest(password)};
    Variables().Set(drive, board::kDrivePasswordsGuid, BytesOf(passwords), kStoredBoot);
  }

  static UINT16 StatusOf(UINTN drive) { return HddSecurityGetDevice(drive)->Status().value(); }

  static SETUP_CONTROL_RECORD UserPasswordQuestion() {
    return {.Variable = SETUP_VAR_HDD_SECURITY, .Offset = offsetof(HDD_SECURITY_PAGE_DATA, UserPassword), .Width = 64};
  }
};

TEST_F(DriveSecurity, EachLockedDriveIsAskedForOnceAndForgottenWhenFrozen) {
  Lock(board::kSataDrivePasswords, "GRANITE");
  Lock(board::kNvmeDrivePasswords, "BASALT");
  Pool().WatchFor(ElementBytes(std::string_view("GRANITE")));
  Watch(HddPromptEnterEvent, "enter");
  Watch(HddPromptExitEvent, "exit");
  Ignore(LoadDriver());
  EXPECT_TRUE(Shows(u"─P2:VELK Vault 500GB─") && Shows(u"Enter User password:"));
  Answer(u"granite");
  EXPECT_TRUE(Shows(u"─VELK Swift 1TB─"));
  Answer(u"Basalt");
  ASSERT_TRUE(Finished());
  EXPECT_FALSE((StatusOf(0) | StatusOf(1)) & kHddLocked);
  EXPECT_THAT(Announced, ElementsAre("enter", "exit", "enter", "exit"));
  EXPECT_EQ(Variables().Read<HDD_SECURITY_PAGE_DATA>(kHddSecurityVariableName).DriveCount, 2);

  EFI_HANDLE again = nullptr;
  ASSERT_EQ(InstallProtocol(again, HDD_SECURITY_READY_PROTOCOL, nullptr), EFI_SUCCESS);
  Wait(100ms);
  EXPECT_EQ(LocateHandles(HDD_SECURITY_PROCESSED_PROTOCOL).size(), 2u);
  EXPECT_EQ(LocateHandles(HDD_UNLOCK_FINISHED_PROTOCOL).size(), 1u);

  EXPECT_TRUE(Pool().HoldsSecret());
  HddSecurityFreezeAll();
  EXPECT_TRUE(StatusOf(0) & StatusOf(1) & kHddFrozen);
  EXPECT_FALSE(Pool().HoldsSecret());
}

// Our own reads of a name in any language find it, and so does another driver once it has asked for the languages.
TEST_F(DriveSecurity, ADrivesNameReadsTheSameInEveryLanguage) {
  ASSERT_EQ(LoadDriver(), EFI_SUCCESS);
  const HDD_SECURITY_DEVICE& drive = *HddSecurityGetDevice(0);
  const std::u16string name = GetHiiString(drive.DisplayId);
  EXPECT_EQ(name, u"P2:VELK Vault 500GB");
  for (const LANGUAGE_RECORD& language : gLanguageList) {
    EXPECT_EQ(GetHiiString(gSetupHiiHandle, drive.DisplayId, language.Code), name) << language.Code;
  }
}

// The engine's texts keep room for the names of the first few drives; the names of the drives after them are new texts.
TEST_F(DriveSecurity, EachOfManyDrivesKeepsItsOwnName) {
  struct SpareDrive : HDD_SECURITY_PROTOCOL {
    static EFI_STATUS EFIAPI Unlocked(HDD_SECURITY_PROTOCOL*, UINT16* status) { return *status = 0, EFI_SUCCESS; }
    DevicePath Path;
  };
  static SpareDrive spares[8];
  ASSERT_EQ(LoadDriver(), EFI_SUCCESS);
  std::vector<std::u16string> names = {u"P2:VELK Vault 500GB", u"VELK Swift 1TB"};
  for (UINT8 number = 0; SpareDrive & spare : spares) {
    static_cast<HDD_SECURITY_PROTOCOL&>(spare) = {.ReturnSecurityStatus = SpareDrive::Unlocked,
                                                  .BusKind = HddBusKind::NamedByModel};
    const std::string model = "Spare " + std::to_string(++number);
    std::ranges::fill(spare.Model, ' ');
    std::ranges::copy(model, spare.Model);
    names.push_back(Widen(model));
    const UINT8 functionAndDevice[] = {0, static_cast<UINT8>(0x20 + number)};
    spare.Path = DevicePath().Append({HARDWARE_DEVICE_PATH, HW_PCI_DP, functionAndDevice});
    EFI_HANDLE handle = nullptr;
    ASSERT_EQ(InstallProtocol(handle, EFI_DEVICE_PATH_PROTOCOL::kGuid, spare.Path.Get()), EFI_SUCCESS);
    ASSERT_EQ(InstallProtocol<HDD_SECURITY_PROTOCOL>(handle, spare), EFI_SUCCESS);
    ASSERT_EQ(InstallProtocol(handle, HDD_SECURITY_READY_PROTOCOL, nullptr), EFI_SUCCESS);
  }
  Wait(100ms);
  ASSERT_EQ(HddSecurityBuildDeviceList().size(), names.size());
  for (UINTN index = 0; index < names.size(); ++index) {
    const UINT16 name = HddSecurityGetDevice(index)->DisplayId;
    EXPECT_EQ(GetHiiString(name), names[index]) << index;
    EXPECT_EQ(GetHiiString(gSetupHiiHandle, name, "de-DE"), names[index]) << index;
  }
}

TEST_F(DriveSecurity, AfterThreeMissesItStaysLockedAndTheBootGoesOn) {
  static int freezes;
  freezes = 0;
  Lock(board::kSataDrivePasswords, "GRANITE");
  Variables().Set(u"Timeout", EFI_GLOBAL_VARIABLE, BytesOf(UINT16{0}));
  host::Disk& stick = AttachUsbStick();
  stick.Put(u"\\EFI\\BOOT\\BOOTX64.EFI", Images().Define("loader", [](EFI_HANDLE) {
    EXPECT_EQ(freezes, 1);
    return EFI_SUCCESS;
  }));
  const DevicePath path = DevicePath(stick.Path).AppendFile(u"\\EFI\\BOOT\\BOOTX64.EFI");
  ByteWriter option;
  option.LittleEndian32(1).LittleEndian16(path.View().size()).WideText(u"Stick").Append(path.View());
  Variables().Set(u"Boot0000", EFI_GLOBAL_VARIABLE, option.View());
  Variables().Set(u"BootOrder", EFI_GLOBAL_VARIABLE, BytesOf(UINT16{0}));
  Pool().WatchFor(ElementBytes(std::u16string_view(u"marble")));
  PowerOn();
  struct Counter {
    static EFI_STATUS EFIAPI Freeze(HDD_SECURITY_PROTOCOL*) { return ++freezes, EFI_SUCCESS; }
  };
  HddSecurityGetDevice(1)->Interface->SecurityFreezeLock = Counter::Freeze;
  for (int miss = 1; miss <= 3; ++miss) {
    Answer(u"marble");
    EXPECT_TRUE(Shows(miss < 3 ? u"Invalid Password  " : u"Invalid Password. HDD is Locked"));
    Press(Key::Enter);
  }
  EXPECT_TRUE(Reported(kInvalidDrivePasswordCode));
  EXPECT_TRUE(StatusOf(0) & kHddLocked);
  EXPECT_FALSE(Pool().HoldsSecret());
  EXPECT_TRUE(WaitUntil([this] { return std::ranges::count(Images().Started(), "loader") != 0; }));
  HddSecurityFreezeAll();
  EXPECT_EQ(freezes, 1);
}

TEST_F(DriveSecurity, ADriveOutOfAttemptsAsksForAPowerCycle) {
  Lock(board::kSataDrivePasswords, "GRANITE");
  PrepareBoard();
  auto* drive = HandleProtocol<HDD_SECURITY_PROTOCOL>(LocateHandles<HDD_SECURITY_PROTOCOL>()[0]);
  for (int miss = 0; miss < 5; ++miss) Ignore(drive->SecurityUnlockPassword(drive, HddPasswordKind::User, "NO"));
  Ignore(LoadDriver());
  EXPECT_TRUE(Shows(u"Power-off the system and then power it on to unlock the drive"));
  Press(Key::Enter);
  EXPECT_TRUE(Finished());
  EXPECT_FALSE(Reported(kInvalidDrivePasswordCode));
}

TEST_F(DriveSecurity, ThePageSetsVerifiesAndRemovesAPasswordUntilTheFreeze) {
  OpenBlankScreen();
  ASSERT_EQ(VarCacheLoadAll(), EFI_SUCCESS);
  const SETUP_CONTROL_RECORD question = UserPasswordQuestion();
  HddSecuritySelectDrive(1);
  EXPECT_EQ(HddPasswordCheck(question, {}, false), EFI_UNSUPPORTED);

  ASSERT_EQ(HddPasswordSet(question, u"slate"), EFI_SUCCESS);
  EXPECT_EQ(Variables().Read<board::DrivePasswords>(board::kNvmeDrivePasswords).User,
            board::DrivePasswordDigest("SLATE"));
  HddSecurityRefreshPage();
  EXPECT_EQ(HddPasswordCheck(question, u"chalk", true), EFI_UNSUPPORTED);
  EXPECT_EQ(HddPasswordCheck(question, u"slate", true), EFI_SUCCESS);
  EXPECT_EQ(HddPasswordSet(question, {}), EFI_SUCCESS);
  EXPECT_FALSE(StatusOf(1) & kHddEnabled);

  HddSecurityFreezeAll();
  EXPECT_EQ(HddPasswordSet(question, u"slate"), EFI_DEVICE_ERROR);
  EXPECT_EQ(HddPasswordSet({.Variable = SETUP_VAR_PASSWORDS}, u"slate"), EFI_UNSUPPORTED);
}

}  // namespace
