#include "engine/boot/boot_launch.h"

#include "engine/core/forms/records.h"
#include "engine/core/hii_strings.h"
#include "engine/core/options/boot_paths.h"
#include "engine/core/options/device_path_text.h"
#include "engine/core/options/drive_names.h"
#include "engine/core/options/driver_health.h"
#include "engine/text/screen/bgrt.h"
#include "engine/text/screen/graphics_screen.h"
#include "engine/text/screen/post_images.h"
#include "platform/uefi/acpi.h"
#include "platform/uefi/driver_health.h"
#include "platform/uefi/pci.h"
#include "platform/uefi/usb.h"
#include "resources/strings.h"
#include "tests/engine/boot/boot_machine.h"
#include "tests/support/acpi_tables.h"

namespace {

using Health = EFI_DRIVER_HEALTH_STATUS;

host::Disk& AttachPartition(Machine& machine, DevicePath disk, UINT32 signature) {
  host::Disk& partition = machine.AttachDisk(disk.Append(Partition(signature)));
  partition.Media.LogicalPartition = true;
  partition.Media.LastBlock = 99;
  return partition;
}

TEST(BootLaunch, AShortFormPathFindsItsPartitionAndPassesItsOptions) {
  BootMachine machine;
  std::u16string options;
  AttachPartition(machine, host::SataPortPath(0), 0x1111).Put(u"\\os", machine.Images().Define("wrong"));
  AttachPartition(machine, host::SataPortPath(1), 0x2222)
      .Put(u"\\os", machine.Images().Define("os", [&](EFI_HANDLE image) {
        const auto* loaded = HandleProtocol<EFI_LOADED_IMAGE_PROTOCOL>(image);
        options = WideTextIn({static_cast<const UINT8*>(loaded->LoadOptions), loaded->LoadOptionsSize});
        return EFI_SUCCESS;
      }));
  machine.SetOption(u"Boot0000", u"OS", Partition(0x2222).AppendFile(u"\\os"), kActive, BytesOf(u"quiet"));
  machine.SetOption(u"Boot0001", u"Gone", Partition(0x3333).AppendFile(u"\\os"));
  machine.Enumerate();
  EXPECT_EQ(BootOptionBootByNumber(0), EFI_SUCCESS);
  EXPECT_EQ(options, u"quiet");
  EXPECT_EQ(BootOptionBootByNumber(1), EFI_NOT_FOUND);
  EXPECT_EQ(machine.Firmware().StatusCodes.back(), 0x03051002U);
  EXPECT_THAT(machine.Started(), ElementsAre("os"));
  EXPECT_EQ(machine.Announced(gImageReturnedSignalGuid), 1U);
}

TEST(BootLaunch, ADriveWithoutAFileNameBootsItsRemovableMediaLoader) {
  const auto usbNode = [](UINT8 subType, Words words) {
    return DevicePath().Append({MESSAGING_DEVICE_PATH, subType, ElementBytes(words)});
  };
  const std::pair<DevicePath, bool> cases[] = {{host::UsbPortPath(1), true},
                                               {host::UsbPortPath(1).AppendFile(u"\\missing"), false},
                                               {usbNode(MSG_USB_CLASS_DP, {0x1234, 0xFFFF, 0xFFFF, 0xFF}), true},
                                               {usbNode(MSG_USB_CLASS_DP, {0xFFFF, 0xFFFF, 0xFF03, 0xFF}), false},
                                               {usbNode(MSG_USB_WWID_DP, {0, 0x1234, 0x5678, u'S', u'N'}), true},
                                               {usbNode(MSG_USB_WWID_DP, {0, 0x1234, 0x5678, u'S'}), false}};
  BootMachine machine;
  host::Disk& stick = machine.AttachUsbStick();
  stick.Put(kRemovableMediaLoader, machine.Images().Define("installer"));
  machine.Enumerate();
  static UINT16 english = 0x409;
  EFI_DISK_IO_PROTOCOL diskIo{};
  EFI_USB_IO_PROTOCOL usb{};
  usb.UsbGetDeviceDescriptor = [](EFI_USB_IO_PROTOCOL*, EFI_USB_DEVICE_DESCRIPTOR* device)
                                   EFIAPI { return *device = {.IdVendor = 0x1234, .IdProduct = 0x5678}, EFI_SUCCESS; };
  usb.UsbGetStringDescriptor = [](EFI_USB_IO_PROTOCOL*, UINT16, UINT8, CHAR16** text)
                                   EFIAPI { return *text = DuplicateWideString(u"SN").release(), EFI_SUCCESS; };
  usb.UsbGetSupportedLanguages = [](EFI_USB_IO_PROTOCOL*, UINT16** languages, UINT16* size)
                                     EFIAPI { return *languages = &english, *size = sizeof(english), EFI_SUCCESS; };
  ASSERT_EQ(InstallProtocol(stick.Handle, usb), EFI_SUCCESS);
  ASSERT_EQ(InstallProtocol(stick.Handle, diskIo), EFI_SUCCESS);
  Bind(stick.Handle, EFI_DISK_IO_PROTOCOL::kGuid, machine.Disk.Handle, stick.Handle);

  const UINTN loaded = machine.Images().Loaded();
  for (const auto& [path, boots] : cases)
    EXPECT_EQ(BootOptionLaunch(path, {}, false), boots ? EFI_SUCCESS : EFI_NOT_FOUND);
  EXPECT_EQ(machine.Images().Loaded(), loaded) << "the probe is still loaded";
  EXPECT_EQ(BootLaunchPathList(u"\\missing|\\efi\\boot\\bootx64.efi"), EFI_SUCCESS);
}

// As firmware makes them: "UEFI VELK SSD 860", PciRoot(0)/Pci(1F,2)/Sata(5,FFFF,0).
TEST(BootLaunch, APathToAWholeDiskBootsTheDefaultLoaderOfItsPartition) {
  BootMachine machine;
  std::vector<host::Disk*> disks;
  for (const UINT16 port : {3, 4}) {
    disks.push_back(&machine.AttachDisk(host::SataPortPath(port)));
    AttachPartition(machine, host::SataPortPath(port), 0x3330 + port).Put(u"\\data", {});
  }
  AttachPartition(machine, host::SataPortPath(3), 0x4444).Put(kRemovableMediaLoader, machine.Images().Define("debian"));
  machine.SetOption(u"Boot0000", u"UEFI VELK SSD 860", host::SataPortPath(3));
  machine.SetOption(u"Boot0001", u"UEFI Empty Disk", host::SataPortPath(4));
  machine.Enumerate();
  // A partitioned disk has no file system of its own.
  for (host::Disk* disk : disks) {
    ASSERT_EQ(gBootServices->UninstallProtocolInterface(disk->Handle, &EFI_SIMPLE_FILE_SYSTEM_PROTOCOL::kGuid,
                                                        static_cast<EFI_SIMPLE_FILE_SYSTEM_PROTOCOL*>(disk)),
              EFI_SUCCESS);
  }
  EXPECT_EQ(BootOptionBootByNumber(0), EFI_SUCCESS);
  EXPECT_EQ(BootOptionBootByNumber(1), EFI_NOT_FOUND);
  EXPECT_THAT(machine.Started(), ElementsAre("debian"));
}

TEST(BootLaunch, ARefusalBySecureBootIsExplained) {
  BootMachine machine;
  machine.AddOption(0, "unsigned");
  machine.Disk.Reads.Arm(EFI_ACCESS_DENIED);
  machine.Enumerate();
  machine.Start([] { EXPECT_EQ(BootOptionBootByNumber(0), EFI_NOT_FOUND); });
  EXPECT_TRUE(machine.Shows(kStrSecureBootViolation));
  machine.Press(Key::Enter);
  EXPECT_TRUE(machine.Finished());
}

// Whatever an image finds on the screen, a logo or the black that a returned image or the display's mode left, the
// boot-logo table says the same.
TEST(BootLaunch, AnImageIsToldWhetherTheLogoIsOnTheScreen) {
  for (const UINT16 first : {0, 1}) {
    BootMachine machine;
    const AcpiTables acpi;
    const auto seen = [&acpi](std::vector<std::pair<UINT8, bool>>& log) {
      const auto logo = GopReadRect({10, 10, 1, 1});
      log.emplace_back(reinterpret_cast<const BGRT_TABLE*>(acpi.First("BGRT"))->Displayed,
                       !logo.Pixels.empty() && logo.Pixels[0].Red == 0xFF);
    };
    std::vector<std::pair<UINT8, bool>> log;
    machine.AddOption(0, "fails", [&](EFI_HANDLE) { return seen(log), EFI_ABORTED; });
    machine.AddOption(1, "succeeds", [&](EFI_HANDLE) { return seen(log), EFI_SUCCESS; });
    machine.Enumerate();
    const std::vector logo(4, EFI_GRAPHICS_OUTPUT_BLT_PIXEL{.Red = 0xFF});
    LogoTrackingStart();
    PostBlitAligned(logo.data(), IMAGE_ALIGN_TOP_LEFT, 2, 2, 10, 10, 2);
    LogoTrackingStop();
    BgrtInstall(LogoCaptureBmp(), 10, 10);
    Ignore(BootOptionBootByNumber(first));
    Ignore(BootOptionBootByNumber(1 - first));
    ASSERT_EQ(log.size(), 2U);
    for (const auto& [displayed, shown] : log) EXPECT_EQ(displayed, shown ? 1 : 0) << "first " << first;
    EXPECT_THAT(acpi.Signatures(), ElementsAre("BGRT"));
  }
}

TEST(BootLaunch, AShellThatStartsGetsAClearTextScreenWithACursor) {
  BootMachine machine;
  const EFI_GUID shells[] = {Guid("6302D008-7F9B-4F30-87AC-60C9FEF5DA4E"),
                             Guid("47C7B223-C42A-11D2-8E57-00A0C969723B")};
  bool clearedWithCursor = false;
  machine.AddOption(0, "shell", [&](EFI_HANDLE) {
    auto* console = gSystemTable->ConOut;
    Ignore(console->OutputString(console, u"drawn before"));
    EFI_HANDLE handles[2] = {};
    EXPECT_EQ(InstallProtocol(handles[0], shells[0], nullptr), EFI_SUCCESS);
    clearedWithCursor = console->Mode->CursorVisible && !machine.Console().Shows(u"drawn before");
    Ignore(console->OutputString(console, u"shell prompt"));
    EXPECT_EQ(InstallProtocol(handles[1], shells[1], nullptr), EFI_SUCCESS);
    return EFI_SUCCESS;
  });
  machine.Enumerate();
  EXPECT_EQ(BootOptionBootByNumber(0), EFI_SUCCESS);
  EXPECT_TRUE(clearedWithCursor);
  EXPECT_TRUE(machine.Console().Shows(u"shell prompt")) << "the older shell's arrival cleared it again";
  Ignore(gSystemTable->ConOut->OutputString(gSystemTable->ConOut, u"after the boot"));
  EFI_HANDLE late = nullptr;
  EXPECT_EQ(InstallProtocol(late, shells[0], nullptr), EFI_SUCCESS);
  EXPECT_TRUE(machine.Console().Shows(u"after the boot")) << "the watch outlived the boot";
}

// The drive's model comes from the driver that manages its controller. Another driver that answers every question,
// as no driver may, shows whether the others are asked too.
TEST(DriveNames, TellSizeModelAndPort) {
  const std::tuple<DevicePath, UINT32, UINT32, const CHAR16*> cases[] = {
      {host::PciPath(0, 1), 0x43B51022, 2, u"OS (M.2: Model 9)"},
      {host::PciPath(0, 1), 0x43B51022, 4, u"OS (SATA6G_3: Model 9)"},
      {host::PciPath(0, 1), 0x43B51022, 8, u"OS (Model 9)"},
      {host::PciPath(0, 2), 0x79011022, 1, u"OS (SATA6G_2: Model 9)"},
      {host::PciPath(5, 0), 0x79011022, 1, u"OS (Model 9)"}};
  static UINT32 identifier, channel;
  static EFI_COMPONENT_NAME2_PROTOCOL strangerNames{
      .GetControllerName = [](EFI_COMPONENT_NAME2_PROTOCOL*, EFI_HANDLE, EFI_HANDLE, const char*, const CHAR16** text)
                               EFIAPI { return *text = u"Stranger", EFI_SUCCESS; },
      .SupportedLanguages = "en"};
  static EFI_COMPONENT_NAME2_PROTOCOL diskNames{
      .GetControllerName =
          [](EFI_COMPONENT_NAME2_PROTOCOL*, EFI_HANDLE, EFI_HANDLE child, const char*, const CHAR16** text)
              EFIAPI { return *text = u"Model 9   ", child ? EFI_SUCCESS : EFI_UNSUPPORTED; },
      .SupportedLanguages = "en;fr"};
  for (const auto& [controllerPath, id, wiredTo, name] : cases) {
    identifier = id, channel = wiredTo;
    BootMachine machine;
    machine.PrepareBoard();
    const DevicePath diskPath = DevicePath(controllerPath).Append(host::SataPortPath(0).Nodes().back());
    EFI_PCI_IO_PROTOCOL pci{.ConfigRead = [](EFI_PCI_IO_PROTOCOL*, EFI_PCI_WIDTH, UINT32, UINTN, void* to)
                                              EFIAPI { return *static_cast<UINT32*>(to) = identifier, EFI_SUCCESS; }};
    EFI_DISK_INFO_PROTOCOL info{.WhichIde = [](EFI_DISK_INFO_PROTOCOL*, UINT32* ide, UINT32*)
                                                EFIAPI { return *ide = channel, EFI_SUCCESS; }};
    EFI_HANDLE controller = machine.AttachDisk(controllerPath).Handle;
    ASSERT_EQ(InstallProtocol(controller, pci), EFI_SUCCESS);
    ASSERT_EQ(InstallProtocol(machine.AttachDisk(diskPath).Handle, info), EFI_SUCCESS);
    EFI_HANDLE stranger = nullptr;
    EFI_HANDLE driver = nullptr;
    ASSERT_EQ(InstallProtocol(stranger, strangerNames), EFI_SUCCESS);
    ASSERT_EQ(InstallProtocol(driver, diskNames), EFI_SUCCESS);
    Bind(controller, EFI_PCI_IO_PROTOCOL::kGuid, driver, controller);
    machine.SetOption(u"Boot0000", u"OS", Partition(7).AppendFile(u"\\os"));
    machine.SetOption(u"boot000a", u"Disk   ", AttachPartition(machine, diskPath, 7).Path);
    machine.Enumerate();
    BootOptionDecorateAll();
    EXPECT_EQ(BootOptionFind(0)->Description, name);
    EXPECT_EQ(BootOptionFind(10)->Description, u"Disk (1024MB) ");
  }
}

// Manages the machine's disk, which cannot be read until it is repaired, and a child of it.
class DriverHealth : public testing::Test, public EFI_DRIVER_HEALTH_PROTOCOL {
 protected:
  DriverHealth() {
    GetHealthStatus = host::Member<&DriverHealth::Report, EFI_DRIVER_HEALTH_PROTOCOL>::Call;
    Repair = host::Member<&DriverHealth::Mend, EFI_DRIVER_HEALTH_PROTOCOL>::Call;
    EXPECT_EQ(InstallProtocol<EFI_DRIVER_HEALTH_PROTOCOL>(driver, *this), EFI_SUCCESS);
    Bind(machine.Disk.Handle, EFI_BLOCK_IO_PROTOCOL::kGuid, driver, machine.Disk.Handle);
    machine.AddOption(0, "os", [](EFI_HANDLE) { return EFI_SUCCESS; });
    machine.Disk.Media.MediaPresent = false;
    machine.Enumerate();
    EXPECT_EQ(DriverHealthRefreshList(0), EFI_SUCCESS);
  }

  EFI_STATUS Report(EFI_HANDLE controller, EFI_HANDLE asked, Health* status, EFI_DRIVER_HEALTH_HII_MESSAGE** messages,
                    EFI_HII_HANDLE* form) {
    if ((controller && controller != machine.Disk.Handle) || (asked && asked != child)) return EFI_UNSUPPORTED;
    *status = health;
    if (form) *form = gSetupHiiHandle;
    if (!messages) return EFI_SUCCESS;
    *messages = PoolArray<EFI_DRIVER_HEALTH_HII_MESSAGE>::Allocate(21).Release();
    std::fill_n(*messages, 20, EFI_DRIVER_HEALTH_HII_MESSAGE{gSetupHiiHandle, kStrOk});
    return EFI_SUCCESS;
  }
  EFI_STATUS Mend(EFI_HANDLE, EFI_HANDLE, void*) {
    health = afterRepair;
    machine.Disk.Media.MediaPresent = true;
    return EFI_SUCCESS;
  }

  BootMachine machine;
  EFI_HANDLE driver = nullptr;
  EFI_HANDLE child = machine.AttachUsbStick().Handle;
  Health health = Health::RepairRequired;
  Health afterRepair = Health::Healthy;
  SETUP_CONTROL_RECORD control{.Page = 3};
};

TEST_F(DriverHealth, ADiskThatWillNotLoadIsRepairedAndTriedAgain) { EXPECT_EQ(BootOptionBootByNumber(0), EFI_SUCCESS); }

TEST_F(DriverHealth, ListsTheControllerAndItsChildByWhateverNamesThereAre) {
  EXPECT_EQ(machine.Variables().Read<UINT64>(kDriverHealthCountName), 2U);
  EXPECT_TRUE(DriverHealthFormatDriverLine(0)->starts_with(u"Driver At Handle "));
  EXPECT_FALSE(DriverHealthFormatDriverLine(1));
  EXPECT_TRUE(DriverHealthFormatControllerLine(0)->ends_with(u" Child 0     Repair Required"));
  EXPECT_FALSE(DriverHealthFormatControllerLine(2));

  const DevicePath path = host::UsbPortPath(2).Append(Partition(0xAB));
  ASSERT_EQ(InstallProtocol(driver, *path.Get()), EFI_SUCCESS);
  EXPECT_EQ(DriverHealthFormatDriverLine(0), u"PCI(3|0)\\USB(2,0)\\HD(Part1,Sig000000AB)     Repair Required");
  health = static_cast<Health>(99);
  EXPECT_TRUE(DriverHealthFormatDriverLine(0)->ends_with(u"AB)"));
  EXPECT_EQ(DevicePathToShortText(DevicePath().AppendFile(std::u16string(600, u'x'))).size(), 511U);
}

TEST_F(DriverHealth, ARepairThatNeedsConfigurationLeadsToTheDriversForm) {
  SETUP_PAGE_RECORD& form = *gSetupPageList.back();
  form.Handle = gSetupHiiHandle;
  afterRepair = Health::ConfigurationRequired;
  DriverHealthRunAction(control, 0);
  EXPECT_EQ(std::ranges::count(machine.Boxes().at(0), u'\n'), 15);
  EXPECT_EQ(control.DestinationPage, form.Index);
  EXPECT_EQ(form.Parent, 3);
}

TEST_F(DriverHealth, ReconnectsOrRebootsAfterAsking) {
  EFI_HANDLE connected = nullptr;
  machine.Firmware().Protocols.OnConnect = [&](EFI_HANDLE controller) { connected = controller; };
  for (const Health needed : {Health::ReconnectRequired, Health::RebootRequired}) {
    health = needed;
    machine.Start([&] { DriverHealthRunAction(control, 0); });
  }
  EXPECT_EQ(connected, machine.Disk.Handle);
  EXPECT_EQ(machine.Resets(), 1);
  EXPECT_THAT(machine.Boxes(), ElementsAre(u"Proceed with Reconnecting the Controller", u"Proceed with Sytem Reboot"));
}

}  // namespace
