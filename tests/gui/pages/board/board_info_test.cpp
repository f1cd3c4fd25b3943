/*
 * Checks the texts of the board page against a simulated machine, colour codes included. A common
 * fixture loads the driver; one derived fixture adds registers behind a selector, another adds
 * drives with made-up identity data. The tests replace or remove the protocols that the page
 * reads, then ask for a text and compare it. Protocol functions are plain pointers that cannot
 * capture anything, so several fakes take their answer from a global, which must be set before the
 * text is requested.
 */
#include "gui/pages/board/board_info.h"

#include <gmock/gmock.h>

#include <list>
#include <map>

#include "base/device_path.h"
#include "base/protocols.h"
#include "base/text.h"
#include "board/registers.h"
#include "engine/core/variables/save.h"
#include "engine/core/variables/variable_cache.h"
#include "gui/pages/board/storage_list.h"
#include "platform/uefi/files.h"
#include "platform/uefi/pci.h"
#include "tests/support/machine.h"

namespace {

const std::u16string kGrey = u"\x1b[;37;m", kWhite = u"\x1b[;45;m", kRed = u"\x1b[;42;m";

// Raw value in the unit of whichever item is asked for: 849 is 84.9 degrees, 1630 is 1.630 V, 301
// is 301 RPM.
INT32 gReading;
INT32 EFIAPI Reading(HwmSensor) { return gReading; }

EFI_STATUS EFIAPI ReadSupply(UINT64* millivolts) {
  *millivolts = gReading;
  return EFI_SUCCESS;
}

// Needs at least one handle with the protocol, because it takes the first. A failed ASSERT here
// leaves just this function, not the calling test.
template <typename Protocol>
void Remove(const EFI_GUID& guid = Protocol::kGuid) {
  ASSERT_EQ(UninstallProtocol(LocateHandles(guid)[0], guid, LocateProtocol<Protocol>(guid)), EFI_SUCCESS);
}

class BoardInfo : public testing::Test {
 protected:
  // EXPECT, because a fatal assertion cannot be used in a constructor.
  BoardInfo() { EXPECT_EQ(machine.LoadDriver(), EFI_SUCCESS); }

  // Every sensor, and the memory's supply, then reads gReading.
  void FakeReadings() {
    // Static, because the installed protocol is a pointer to this object and is used after the
    // function has returned.
    static constexpr VOLTAGE_READ_PROTOCOL kSupply = {ReadSupply};
    *LocateProtocol<HWM_SENSOR_PROTOCOL>() = {Reading, Reading, Reading};
    Remove<VOLTAGE_READ_PROTOCOL>(kSupply.kMemoryGuid);
    EFI_HANDLE handle = nullptr;
    ASSERT_EQ(InstallProtocol(handle, kSupply.kMemoryGuid, &kSupply), EFI_SUCCESS);
  }

  Machine machine;
};

// Each limit is tried on both sides or at its edge. A temperature is red at the limit itself
// (850), a voltage only beyond it (1630 is plain, 1631 red). The rails tolerate 10 percent: 3.3 V
// allows 2.970 to 3.630. Degrees are cut towards zero, so -59 gives -5.
TEST_F(BoardInfo, ReadingsTurnRedOutsideTheirLimits) {
  using enum SummaryText;
  const struct {
    SummaryText Text;
    INT32 Reading;
    std::u16string Shown;
  } kCases[] = {
      {CpuTemperature, 849, u"84°C"},
      {CpuTemperature, 850, kRed + u"85°C"},
      {CpuTemperature, -59, u"-5°C"},
      {BoardTemperature, 599, u"59°C"},
      {BoardTemperature, 600, kRed + u"60°C"},
      {CoreVoltage, 1630, u"1.630 V"},
      {CoreVoltage, 1631, kRed + u"1.631 V"},
      {MemoryVoltage, 2000, u"2.000 V"},
      {MemoryVoltage, 2001, kRed + u"2.001 V"},
      {Rail3V3, 2969, kRed + u"2.969 V"},
      {Rail3V3, 2970, u"2.970 V"},
      {Rail3V3, 3630, u"3.630 V"},
      {Rail5V, 5501, kRed + u"5.501 V"},
      {Rail12V, 10799, kRed + u"10.799 V"},
      {CpuFan, 301, u"301 RPM"},
      {CpuFan, 300, kRed + u"300 RPM"},
      {ChassisFan1, 50, u"50 RPM"},
      {ChassisFan2, 600, kRed + u"600 RPM"},
      {ChassisFan2, 0, kGrey + u"N/A"},
  };
  FakeReadings();
  // With limit 2 the first fan is red at 300 RPM and plain at 301; limit 0 leaves 50 RPM plain. A
  // reading of 0 shows a grey N/A although the third fan has a limit.
  for (size_t fan = 0; const UINT8 limit : {2, 0, 5}) CachedFanSettings()->Fans[fan++].LowerSpeedLimit = limit;
  for (const auto& [text, reading, shown] : kCases) {
    gReading = reading;
    EXPECT_EQ(GetSummaryText(text), shown) << reading;
  }
}

// Zeros of the whole part must survive (40000 gives 40x), and so must a zero inside the fraction
// (1050 gives 1.05x).
TEST_F(BoardInfo, RatioDropsOnlyTheTrailingZerosOfItsFraction) {
  for (const auto& [thousandths, shown] : std::map<UINT32, std::u16string>{
           {36000, u"36x"}, {40000, u"40x"}, {36250, u"36.25x"}, {36125, u"36.125x"}, {1050, u"1.05x"}, {0, u"0x"}}) {
    LocateProtocol<CLOCK_INFO_PROTOCOL>()->CpuRatioThousandths = thousandths;
    EXPECT_EQ(GetSummaryText(SummaryText::CpuRatio), shown);
  }
}

CPU_NAME_RECORD gCpuRecord;
EFI_STATUS EFIAPI GetCpuRecord(CPU_NAME_PROTOCOL*, UINTN, const CPU_NAME_RECORD** record) {
  *record = &gCpuRecord;
  return EFI_SUCCESS;
}

// The names are constants: writing to one would crash.
TEST_F(BoardInfo, LongProcessorNameWrapsInOurOwnCopy) {
  LocateProtocol<CPU_NAME_PROTOCOL>()->GetRecord = GetCpuRecord;
  gCpuRecord.Name = "A processor with thirty-seven letters";
  EXPECT_EQ(GetSummaryText(SummaryText::CpuName), u"A processor with thirty-seven letters");
  // 43 characters, where 37 still fitted on one line. The line break takes the place of a space,
  // so the text does not grow.
  gCpuRecord.Name = "A processor with thirty-eight letters! More";
  EXPECT_EQ(GetSummaryText(SummaryText::CpuName), u"A processor with thirty-eight\nletters! More");
}

TEST_F(BoardInfo, MissingSourcesGiveZeroesOrNothing) {
  INT64 rpm = 0;
  EXPECT_TRUE(GetSummaryText(SummaryText::CpuFan, &rpm));
  EXPECT_GT(rpm, 1000);
  EXPECT_EQ(GetSummaryText(SummaryText::Memory), u"16384 MB (DDR4 2400MHz)");
  EXPECT_EQ(GetDimmText(1), kGrey + u"DIMM_B1: " + kWhite + u"Norland 8192MB 2400MHz");
  EXPECT_EQ(GetDimmText(2), kGrey + u"DIMM_B1: " + kWhite + u"N/A");

  // From here on the sources are gone: numbers fall back to zero, the processor name to a single
  // space, and a memory slot to its bare label.
  Remove<CLOCK_INFO_PROTOCOL>();
  Remove<HWM_SENSOR_PROTOCOL>();
  Remove<CPU_NAME_PROTOCOL>();
  Remove<DIMM_INFO_PROTOCOL>();
  EXPECT_EQ(GetSummaryText(SummaryText::ApuFrequency), u"0.0 MHz");
  EXPECT_EQ(GetSummaryText(SummaryText::CoreVoltage), u"0.000 V");
  EXPECT_EQ(GetSummaryText(SummaryText::CpuName), u" ");
  EXPECT_EQ(GetDimmText(0), kGrey + u"DIMM_A1: " + kWhite);
  EXPECT_EQ(GetSummaryText(SummaryText{19}), std::nullopt);

  // The board's cached variable becomes too short for the fields needed below, so the reader gives
  // nothing and the setter reports an error.
  gVarCacheCurrent[SETUP_VAR_BOARD].Truncate(100);
  EXPECT_EQ(GetSummaryText(SummaryText::BoardAndVersion), std::nullopt);
  EXPECT_EQ(SetTuningChoice(TuningChoice::Optimal), EFI_NOT_FOUND);
}

TEST_F(BoardInfo, TuningChoiceAndItsSwitchesFollowEachOther) {
  TUNING_SWITCHES& switches = *CachedTuningSwitches();
  SyTuningSync();
  ASSERT_EQ(SetTuningChoice(TuningChoice::Normal), EFI_SUCCESS);
  EXPECT_FALSE(gResetPending);

  ASSERT_EQ(SetTuningChoice(TuningChoice::PowerSaving), EFI_SUCCESS);
  EXPECT_TRUE(gResetPending && switches.PowerSaving && !switches.AutomaticOverclock);
  ASSERT_EQ(SetTuningChoice(TuningChoice::Optimal), EFI_SUCCESS);
  EXPECT_TRUE(!switches.PowerSaving && switches.AutomaticOverclock);

  // The snapshot is taken after this change, so the sync accepts the cleared switch and the choice
  // stays Optimal. PowerSaving changes after the snapshot, and the next sync turns the choice into
  // Customized.
  switches.AutomaticOverclock = 0;
  SyTuningSnapshot();
  SyTuningSync();
  EXPECT_EQ(GetTuningChoice(), TuningChoice::Optimal);
  switches.PowerSaving = 1;
  SyTuningSync();
  EXPECT_EQ(GetTuningChoice(), TuningChoice::Customized);
}

UINT8 gPackageType;
EFI_STATUS EFIAPI GetPackageType(PLATFORM_INFO_PROTOCOL*, UINT32, UINT8* value) {
  *value = gPackageType;
  return EFI_SUCCESS;
}

// Registers behind a selector: their key is the selector's value and their own address.
class DramReadouts : public BoardInfo {
 protected:
  void Simulate(UINT8 packageType, UINT64 selectorAddress) {
    constexpr UINT64 kBase = 0xF800'0000;
    gPackageType = packageType;
    LocateProtocol<PLATFORM_INFO_PROTOCOL>()->GetItem = GetPackageType;
    // Both functions receive offsets from kBase. A register that a test did not list reads as 0,
    // since the map creates it on access. Writes outside the selector do not change the registers;
    // the last one is kept in written.
    board::MapRegisters(
        {AddressSpace::Memory, kBase, 1 << 20,
         [=, this](UINT64 at, UINTN) {
           return at == selectorAddress ? selector : registers[{selector, at}];
         },
         [=, this](UINT64 at, UINTN, UINT64 value) { (at == selectorAddress ? selector : written) = value; }});
  }

  std::map<std::pair<UINT64, UINT64>, UINT64> registers;
  UINT64 selector = 0, written = 0;
};

TEST_F(DramReadouts, GenerationOneSelectsEachChannelAndDoesNotWaitForEver) {
  Simulate(0x81, 0xC110C);
  // Bits 1 and 2 are set on purpose: the reads below find their values only once the selector has
  // become 0xF0 or 0xF1.
  selector = 0xF6;
  registers = {{{0xF0, 0xC2040}, 1},        {{0xF0, 0xC2200}, 0x2400'000F}, {{0xF0, 0xC22A0}, 0x0007'0005},
               {{0xF1, 0xC2048}, 1},        {{0xF1, 0xC2200}, 0x2300'000E}, {{0xF1, 0xC22A0}, 0x0007'0005},
               {{0xF0, 0xC2098}, 1u << 31}, {{0xF0, 0xC209C}, 0xF00 | 49}};
  EXPECT_TRUE(PlatformGetPackageType().Flag);
  EXPECT_EQ(IsDramTimingItem(2025), 1);
  EXPECT_EQ(IsDramTimingItem(2100), std::nullopt);

  // 36 is the top byte 0x24 of 0x2400'000F under selector 0xF0, and 14 the low byte 0x0E of
  // 0x2300'000E under 0xF1. Each value is padded to five characters.
  EXPECT_EQ(FormatDramValue(1983, 0) + FormatDramValue(1977, 1), u"   36   14");
  // Both channels hold 0x0007'0005, so these columns are the low and the high half of one
  // register, not two channels.
  EXPECT_EQ(FormatDramValue(1989, 0) + FormatDramValue(1989, 1), u"    5    7");
  EXPECT_EQ(FormatDramValue(2023, 0), u"    1");
  EXPECT_EQ(FormatDramValue(2025, 0), u"    0");
  EXPECT_EQ(FormatDramValue(2030, 0), u" 53.3");
  // Checked before the next call, which could overwrite the value.
  EXPECT_EQ(written, 0x18041);
  // Under 0xF1 nothing is listed for 0xC2098, so its bit 31 never comes up. The call has to give
  // up and return an empty text.
  EXPECT_EQ(FormatDramValue(2030, 1), u"");
}

TEST_F(DramReadouts, LaterGenerationsShowTheirUnitsInOppositeColumns) {
  Simulate(3, 0xB8);
  registers = {{{0x50200, 0xBC}, 0x24}, {{0x50260, 0xBC}, 312 << 11}, {{0x150200, 0xBC}, 0x80}};
  EXPECT_EQ(IsDramTimingItem(2175), 1);
  // The bar shows which column is empty; without it both package types would give the same string.
  // The 312 is stored from bit 11 upwards.
  EXPECT_EQ(FormatDramValue(2175, 0) + u'|' + FormatDramValue(2175, 1), u"  312|");
  gPackageType = 2;
  EXPECT_EQ(IsDramTimingItem(2175), 1);
  EXPECT_EQ(FormatDramValue(2175, 0) + u'|' + FormatDramValue(2175, 1), u"|  312");
}

TEST_F(DramReadouts, AnUnknownPlatformHasOnlyVoltages) {
  FakeReadings();
  Remove<PLATFORM_INFO_PROTOCOL>();
  // Takes away one supply while the memory's fake one stays: the first then shows 0.000V, the
  // second still 1.005V.
  Remove<VOLTAGE_READ_PROTOCOL>(VOLTAGE_READ_PROTOCOL::kSocGuid);
  gReading = 1005;
  EXPECT_EQ(IsDramTimingItem(1977), std::nullopt);
  EXPECT_EQ(FormatDramValue(1977, 0), u"");
  EXPECT_EQ(IsDramTimingItem(1909), kDramVoltageColumn);
  EXPECT_EQ(FormatDramValue(1909, kDramVoltageColumn), u"1.005V");
  EXPECT_EQ(FormatDramValue(1836, kDramVoltageColumn), u"0.000V");
}

// Derives from the protocol so that the pointer passed to its functions can be cast back to the
// drive and its data.
struct Drive : EFI_DISK_INFO_PROTOCOL {
  static EFI_STATUS EFIAPI ReadIdentity(This drive, void* data, UINT32* size) {
    CopyBytes({static_cast<UINT8*>(data), *size}, BytesOf(static_cast<Drive*>(drive)->Words));
    return EFI_SUCCESS;
  }
  static EFI_STATUS EFIAPI ReadPlace(This drive, UINT32* channel, UINT32* device) {
    std::tie(*channel, *device) = static_cast<Drive*>(drive)->Place;
    return EFI_SUCCESS;
  }

  // The type of the value decides how many words are filled: a UINT16 one, an int two, a UINT64
  // four.
  Drive& Set(size_t word, auto value) {
    CopyBytes(MutableBytesOf(Words).subspan(2 * word), BytesOf(value));
    return *this;
  }
  // Word 83 bit 10 announces the 48-bit sector count at word 100. Words 117 and 118 give the
  // sector size in words, 2048 being 4096 bytes, but count only if bit 12 of word 106 is set.
  Drive& Wide(UINT64 sectors, UINT16 sectorSizeFlags) {
    return Set(83, UINT16{1 << 10}).Set(100, sectors).Set(106, sectorSizeFlags).Set(117, 2048);
  }

  std::pair<UINT32, UINT32> Place;
  DevicePath Path;
  UINT16 Words[256] = {};
};

UINT64 gIdeFunction;
EFI_STATUS EFIAPI ReadSubclass(EFI_PCI_ROOT_BRIDGE_IO_PROTOCOL*, EFI_PCI_WIDTH, UINT64 address, UINTN, void* value) {
  *static_cast<UINT8*>(value) = address == gIdeFunction + 0x0A ? 1 : 6;
  return EFI_SUCCESS;
}

EFI_STATUS EFIAPI LocateOnBus9(EFI_PCI_IO_PROTOCOL*, UINTN*, UINTN* bus, UINTN* device, UINTN* function) {
  std::tie(*bus, *device, *function) = std::tuple(9, 0, 1);
  return EFI_SUCCESS;
}

// The board's processor has its SATA ports behind bridge 8.2, and its chipset behind 1.2.
class StorageLines : public BoardInfo {
 protected:
  StorageLines() {
    // Matches no function, so every controller reports SATA until a test names an IDE one. It also
    // undoes what an earlier test left in the global.
    gIdeFunction = UINT32_MAX;
    EXPECT_EQ(InstallProtocol(rootBridge), EFI_SUCCESS);
  }

  Drive& Attach(UINT8 pciDevice, UINT8 pciFunction, std::pair<UINT32, UINT32> place, std::string model) {
    Drive& drive = drives.emplace_back(Drive{{.Identify = Drive::ReadIdentity, .WhichIde = Drive::ReadPlace}, place});
    model.resize(40, ' ');
    // Identity strings keep the first character of each pair in the high byte, so "Old" starts
    // with 'O' << 8 | 'l'.
    for (size_t i = 0; i < 20; ++i) drive.Words[27 + i] = model[2 * i] << 8 | model[2 * i + 1];
    // The PCI node stores the function before the device.
    drive.Path.Append({HARDWARE_DEVICE_PATH, HW_PCI_DP, std::array{pciFunction, pciDevice}});
    // The running number keeps the paths of drives on the same controller apart.
    drive.Path.Append({MESSAGING_DEVICE_PATH, MSG_SATA_DP, BytesOf(drives.size())});
    // A null handle makes the first installation create a new one; the second then adds the disk
    // to that same handle.
    lastHandle = nullptr;
    EXPECT_EQ(InstallProtocol(lastHandle, EFI_DEVICE_PATH_PROTOCOL::kGuid, drive.Path.Get()), EFI_SUCCESS);
    EXPECT_EQ(InstallProtocol<EFI_DISK_INFO_PROTOCOL>(lastHandle, drive), EFI_SUCCESS);
    return drive;
  }

  static std::vector<std::string> Drives() {
    StorageListBuild();
    std::vector<std::string> found;
    for (UINT8 line = 0; line < gBoardInfo.StorageEntryCount; ++line) {
      const std::u16string entry = GetStorageEntry(line);
      found.push_back(Narrow(entry.substr(entry.find(kWhite) + kWhite.size())));
    }
    return found;
  }

  EFI_PCI_ROOT_BRIDGE_IO_PROTOCOL rootBridge = {.ConfigRead = ReadSubclass};
  // A list, because the installed protocols point at its elements, which must not move when
  // another drive is added.
  std::list<Drive> drives;
  EFI_HANDLE lastHandle = nullptr;
};

using testing::Each;
using testing::ElementsAre;

TEST_F(StorageLines, NameTheDriveOnEachConnector) {
  // 1,000,000,000 sectors of 4096 bytes are 4096.0GB.
  Attach(1, 2, {0, 0}, "Long sectors").Wide(1'000'000'000, 0x5000);
  // 1,953,124 sectors of 512 bytes are 999,999,488 bytes, shown as 0.9GB: the size is cut, not
  // rounded.
  Attach(1, 2, {4, 0}, "Old").Set(60, 1'953'124);
  // 0x4000 lacks bit 12, so the stored sector size is ignored and 512 bytes apply, which gives
  // 500.1GB.
  Attach(1, 2, {5, 0}, "Usual").Wide(976'773'168, 0x4000);
  Attach(1, 2, {3, 0}, "No connector");
  Attach(8, 2, {1, 0}, "Optical").Set(0, UINT16{0x8000});
  Attach(5, 0, {1, 0}, "On a card");
  EXPECT_THAT(Drives(),
              ElementsAre("Long sectors (4096.0GB)", "N/A", "Old (0.9GB)", "Usual (500.1GB)", "Optical ATAPI"));
  EXPECT_EQ(GetStorageEntry(1), kGrey + u"SATA6G_2: " + kWhite + u"N/A");
  EXPECT_EQ(GetStorageEntry(4), kGrey + u"M.2: " + kWhite + u"Optical ATAPI");

  board::MapCpuid(0x8000'0001, {.Eax = 0x81'0F10, .Ebx = 3u << 28});
  EXPECT_THAT(Drives(), Each("N/A"));
}

TEST_F(StorageLines, IdeModeAlternatesTheChannels) {
  // Bus 3, device 0, function 1, register 0, one byte each.
  gIdeFunction = 0x03'00'01'00;
  Attach(1, 2, {0, 1}, "Slave");
  Attach(1, 2, {1, 0}, "Second");
  EXPECT_THAT(Drives(), ElementsAre("N/A", "Second (0.0GB)", "Slave (0.0GB)", "N/A", "N/A"));
}

TEST_F(StorageLines, LeaveOutAddOnControllersAndUnknownChipsets) {
  UINT32 ids = 0x1234'5678;
  // The window is the configuration space of bus 9, device 0, function 1: 0xF800'0000 + (9 << 20)
  // + (1 << 12). The ids are captured by reference, so the later assignment needs no new mapping.
  board::MapRegisters(
      {AddressSpace::Memory, 0xF890'1000, 0x100, [&ids](UINT64 at, UINTN) { return at == 0 ? ids : 0x0106; }});
  EFI_PCI_IO_PROTOCOL controller = {.GetLocation = LocateOnBus9};
  Attach(1, 2, {0, 0}, "Drive");
  // Has to go on the drive's own handle, which Attach left in lastHandle.
  ASSERT_EQ(InstallProtocol(lastHandle, controller), EFI_SUCCESS);
  EXPECT_THAT(Drives(), Each("N/A"));

  ids = 0x43B7'1022;
  EXPECT_EQ(Drives()[0], "Drive (0.0GB)");
  Remove<CHIPSET_INFO_PROTOCOL>();
  EXPECT_THAT(Drives(), Each("N/A"));
}

}  // namespace
