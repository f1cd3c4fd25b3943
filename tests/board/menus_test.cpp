#include <gmock/gmock.h>

#include <fstream>
#include <set>

#include "base/byte_reader.h"
#include "base/byte_writer.h"
#include "base/text.h"
#include "base/variables.h"
#include "board/setup/edited_settings.h"
#include "board/setup/form_ids.h"
#include "engine/core/forms/callbacks.h"
#include "engine/core/forms/conditions.h"
#include "engine/core/forms/questions.h"
#include "engine/core/forms/setup_database.h"
#include "engine/core/hii_strings.h"
#include "engine/core/hooks.h"
#include "engine/core/variables/defaults.h"
#include "engine/core/variables/save.h"
#include "engine/core/variables/variable_cache.h"
#include "gui/pages/board/board_info.h"
#include "platform/uefi/fan_control.h"
#include "tests/support/folders.h"
#include "tests/support/machine.h"
#include "tools/hii/setup_data_builder.h"

namespace board {
namespace {

using testing::Each;
using testing::ElementsAre;

class BoardMenus : public testing::Test {
 protected:
  // All that opening setup does below the graphical pages.
  void OpenSetup() {
    ASSERT_EQ(machine.LoadDriver(), EFI_SUCCESS);
    ASSERT_EQ(SetupDatabaseBuild(), EFI_SUCCESS);
    SetupInvokeAllCallbacks(CallbackRequest::FormOpen);
    ASSERT_EQ(DefaultsLoadBootOrders(), EFI_SUCCESS);
    ASSERT_EQ(VarCacheLoadAll(&gVarCacheStdDefaults), EFI_SUCCESS);
    SetupInvokeAllCallbacks(CallbackRequest::Retrieve);
    HookInvoke(HOOK_SETUP_ENTERED);
  }

  static const SETUP_CONTROL_RECORD& Question(std::u16string_view prompt) {
    const SETUP_CONTROL_RECORD* found = nullptr;
    ForEachControl([&](const SETUP_CONTROL_RECORD& control) {
      if (control.QuestionId != 0 && GetHiiString(control.Handle, control.Prompt) == prompt) found = &control;
    });
    return *found;
  }

  static EFI_STATUS Change(std::u16string_view prompt, UINT64 value) {
    const SETUP_CONTROL_RECORD& question = Question(prompt);
    ControlBackupValue(&question);
    if (question.HasValue()) RETURN_IF_ERROR(ControlWriteNumber(question, value));
    return question.IsInteractive() ? ControlInvokeCallback(question, CallbackRequest::Changing) : EFI_SUCCESS;
  }

  Machine machine;
};

// One line for each page and control, without what only the image can say.
std::vector<std::string> DescribePages() {
  std::vector<std::string> lines;
  for (const auto& page : gSetupPageList) {
    if (page->Handle == nullptr) continue;
    lines.push_back(testing::PrintToString(std::tuple(page->Index, page->FormId, page->Title, page->Parent)));
    for (const SETUP_CONTROL_RECORD* c : page->Controls) {
      const auto defaultOf = [](const auto& bytes) { return ByteReader(bytes).LittleEndian(bytes.size()); };
      const bool hasDefault = c->Kind != CONTROL_KIND_ORDERED_LIST;
      // The clock's questions get a scratch variable, whose index is of no account.
      const UINT32 variable = std::min(c->Variable, tools::SetupData::kLeastVariableCount);
      lines.push_back(testing::PrintToString(std::tuple(
          Narrow(GetHiiString(c->Handle, c->Prompt)), c->Kind, c->Flags & ~kControlAccessMask, c->Page, c->QuestionId,
          c->Help, c->IsCheck() ? 0 : c->KeyA, variable, c->Offset, c->Width, c->DestinationPage,
          hasDefault ? defaultOf(c->StandardDefault) : 0, ControlGetSpecialKey(*c), c->Condition != nullptr)));
    }
  }
  return lines;
}

TEST_F(BoardMenus, PreBuiltPagesAreWhatTheParserMakesOfTheForms) {
  OpenSetup();
  const std::vector<std::string> preBuilt = DescribePages();
  ASSERT_GT(preBuilt.size(), 200);
  ASSERT_TRUE(Question(u"Administrator Password").Flags & kControlGrayedForUser);

  std::ifstream file(BuildPath("generated/board/setup_data.bin"), std::ios::binary);
  std::vector<UINT8> image(std::istreambuf_iterator<char>(file), {});
  ++image.at(ReadAt<SETUP_DATA_HEADER>(image, 0).FormSetLengths);
  machine.PowerCycle();
  machine.UseSetupData(image);
  OpenSetup();
  ASSERT_FALSE(Question(u"Administrator Password").Flags & kControlGrayedForUser);
  EXPECT_THAT(DescribePages(), testing::ContainerEq(preBuilt));
}

TEST_F(BoardMenus, ANewBoardHasItsDefaultsAndEachIsAmongTheOptions) {
  OpenSetup();
  std::set<std::tuple<UINT16, UINT16, UINT16>> keys;
  ForEachControl([&keys](const SETUP_CONTROL_RECORD& control) {
    SCOPED_TRACE(Narrow(GetHiiString(control.Handle, control.Prompt)));
    EXPECT_TRUE(control.IsCheck() || keys.emplace(control.Page, control.KeyA, control.KeyB).second);
    if (control.StandardDefault.empty()) return;
    const UINT64 value = ControlReadNumber(control);
    EXPECT_EQ(value, ByteReader(control.StandardDefault).LittleEndian(control.Width));
    if (control.Kind != CONTROL_KIND_ONE_OF) return;
    EXPECT_THAT(IfrGetOptionList(control).Options, Contains(testing::Field(&CONTROL_OPTION::Value, value)));
  });
}

TEST_F(BoardMenus, TheHardwareRunsWithTheSavedTuningAfterARestart) {
  OpenSetup();
  ASSERT_EQ(Change(u"Memory Profile (K.L.V.S.)", 0), EFI_SUCCESS);
  ASSERT_EQ(Change(u"CPU Core Ratio", 154), EFI_SUCCESS);
  EXPECT_EQ(GetSummaryText(SummaryText::MemoryFrequency), u"2400 MHz");
  ASSERT_EQ(SetupSaveValuesNoPrompt(), EFI_SUCCESS);

  machine.PowerCycle();
  OpenSetup();
  EXPECT_EQ(GetSummaryText(SummaryText::MemoryFrequency), u"3200 MHz");
  EXPECT_EQ(GetSummaryText(SummaryText::CpuRatio), u"38.5x");
  EXPECT_EQ(FormatDramValue(Question(u"DRAM Voltage").Prompt, kDramVoltageColumn), u"1.350V");
  for (size_t i = 0; const MemoryTiming& timing : kMemoryTimings) {
    const UINT16 clocks = i < kPrimaryTimingCount ? kMemoryProfiles[0].Timings[i++] : timing.Nominal;
    EXPECT_EQ(IsDramTimingItem(Question(timing.Prompt).Prompt), 1);
    EXPECT_EQ(FormatDramValue(timing.PromptId, 1), FormatWideString(u"%5d", clocks)) << timing.PromptId;
  }

  SetupLoadDefaults(gVarCacheStdDefaults);
  EXPECT_EQ(ControlReadNumber(Question(u"Memory Profile (K.L.V.S.)")), kNoMemoryProfile);
  EXPECT_EQ(ControlReadNumber(Question(u"DRAM Voltage")), kAuto);
}

TEST_F(BoardMenus, TheSecureBootRowsShowWhatTheFirmwareHoldsFromTheStart) {
  constexpr EFI_GUID kDatabase = Guid("D719B2CB-3D3A-4596-A3BC-DAD00E67656F");
  ByteWriter certificate;
  certificate.Write(Guid("A5C059A1-94E4-4AA7-87B5-AB155C2BF072")).LittleEndian32(48).LittleEndian32(0);
  certificate.LittleEndian32(20).Fill(20, 'c');
  auto& variables = machine.Variables();
  variables.Set(u"SecureBoot", EFI_GLOBAL_VARIABLE, BytesOf(UINT8{1}), kVolatileRuntime);
  variables.Set(u"SetupMode", EFI_GLOBAL_VARIABLE, BytesOf(UINT8{0}), kVolatileRuntime);
  variables.Set(u"PK", EFI_GLOBAL_VARIABLE, certificate.View());
  variables.Set(u"db", kDatabase, certificate.View());
  const auto shown = [] {
    std::vector<UINT64> values;
    for (const CHAR16* prompt : {u"Secure Boot State", u"System Mode", u"Platform Key (PK)", u"Key Exchange Keys (KEK)",
                                 u"Allowed Signatures (db)", u"Forbidden Signatures (dbx)"}) {
      values.push_back(ControlReadNumber(Question(prompt)));
    }
    return values;
  };
  OpenSetup();
  EXPECT_THAT(shown(), ElementsAre(1, 0, 1, 0, 1, 0));

  // Defaults are no choice for these rows, and a save writes none of them.
  SetupLoadDefaults(gVarCacheStdDefaults);
  EXPECT_THAT(shown(), ElementsAre(1, 0, 1, 0, 1, 0));
  variables.Set(u"SecureBoot", EFI_GLOBAL_VARIABLE, {});
  ASSERT_EQ(SetupSaveValuesNoPrompt(), EFI_SUCCESS);
  EXPECT_FALSE(variables.Find(u"SecureBoot"));
}

// A reading reads the same in every language. A fan that stands reads "N/A" in each, and its speed again once it turns.
TEST_F(BoardMenus, AReadingIsLiveInEveryLanguage) {
  machine.PrepareBoard();
  auto* monitor = LocateProtocol<HWM_ACCESS_PROTOCOL>();
  // Where the line of the second chassis fan begins: below this temperature the fan stands.
  constexpr UINT8 kStandsBelow = 0x70;
  constexpr UINT8 kNeverStands = 0x80;
  monitor->WriteRegister(0, kStandsBelow, 100);
  OpenSetup();
  const EFI_HII_HANDLE forms = Question(u"CPU Fan Speed").Handle;
  const auto inEachLanguage = [forms](UINT16 id) {
    std::vector<std::u16string> texts;
    texts.reserve(gLanguageList.size());
    for (const LANGUAGE_RECORD& language : gLanguageList) texts.push_back(GetHiiString(forms, id, language.Code));
    return texts;
  };
  const auto reading = [&](HwmSensor sensor) { return inEachLanguage(static_cast<UINT16>(sensor)); };
  const std::vector<std::u16string> notAvailable = inEachLanguage(kTextNotAvailable);
  ASSERT_EQ(gLanguageList.size(), 9);
  ASSERT_EQ(notAvailable[5], u"n. v.");

  const std::u16string cpuFan = GetHiiString(forms, static_cast<UINT16>(HwmSensor::CpuFan), "en-US");
  EXPECT_TRUE(cpuFan.ends_with(u" RPM")) << Narrow(cpuFan);
  EXPECT_THAT(reading(HwmSensor::CpuFan), Each(cpuFan));
  EXPECT_EQ(reading(HwmSensor::ChassisFan2), notAvailable);

  monitor->WriteRegister(0, kStandsBelow, kNeverStands);
  ASSERT_EQ(Change(u"Chassis Fan 2 Speed", 0), EFI_SUCCESS);
  const std::u16string turning = GetHiiString(forms, static_cast<UINT16>(HwmSensor::ChassisFan2), "en-US");
  EXPECT_TRUE(turning.ends_with(u" RPM")) << Narrow(turning);
  EXPECT_THAT(reading(HwmSensor::ChassisFan2), Each(turning));

  monitor->WriteRegister(0, kStandsBelow, 100);
  ASSERT_EQ(Change(u"Chassis Fan 2 Speed", 0), EFI_SUCCESS);
  EXPECT_EQ(reading(HwmSensor::ChassisFan2), notAvailable);
}

UINT8 EFIAPI DismissBox(const SETUP_ACCESS_MESSAGE*, MessageBoxType) { return 0; }

TEST_F(BoardMenus, AHighMemoryVoltageNeedsConsent) {
  OpenSetup();
  LocateProtocol<SETUP_ACCESS_PROTOCOL>()->ShowStringMessageBox = DismissBox;
  EXPECT_EQ(Change(u"DRAM Voltage", 1450), EFI_SUCCESS);
  EXPECT_EQ(Change(u"DRAM Voltage", 1500), EFI_ACCESS_DENIED);
  EXPECT_EQ(ControlReadNumber(Question(u"DRAM Voltage")), 1450);
  ASSERT_EQ(Change(u"Extreme Over-voltage", 1), EFI_SUCCESS);
  EXPECT_EQ(Change(u"DRAM Voltage", 1500), EFI_SUCCESS);
}

OC_PROFILE_CALLBACK gTransfer;
EFI_STATUS EFIAPI KeepCallback(OC_PROFILE_CALLBACK callback) {
  gTransfer = callback;
  return EFI_SUCCESS;
}

TEST_F(BoardMenus, AnOverclockProfileBringsTheTuningBackUnlessItIsDamaged) {
  OpenSetup();
  LocateProtocol<SETUP_ACCESS_PROTOCOL>()->LaunchOcProfile = KeepCallback;
  ASSERT_EQ(Change(u"Overclock Profile", 0), EFI_SUCCESS);
  ASSERT_EQ(Change(u"CPU Core Ratio", 160), EFI_SUCCESS);
  UINTN size = 0;
  void* image = nullptr;
  ASSERT_EQ(gTransfer(1, &size, &image), EFI_SUCCESS);
  std::vector<UINT8> file(static_cast<UINT8*>(image), static_cast<UINT8*>(image) + size);
  image = file.data();
  ASSERT_EQ(Change(u"CPU Core Ratio", kAuto), EFI_SUCCESS);

  file[size / 2] ^= 1;
  EXPECT_EQ(static_cast<INT64>(gTransfer(0, &size, &image)), -1);
  EXPECT_EQ(ControlReadNumber(Question(u"CPU Core Ratio")), kAuto);
  file[size / 2] ^= 1;
  EXPECT_EQ(gTransfer(0, &size, &image), EFI_SUCCESS);
  EXPECT_EQ(ControlReadNumber(Question(u"CPU Core Ratio")), 160);
}

}  // namespace
}  // namespace board
