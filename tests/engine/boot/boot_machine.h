// A Machine with one disk, on which a test puts boot options and then watches what is started.
#pragma once

#include <gmock/gmock.h>

#include "base/byte_reader.h"
#include "base/format.h"
#include "base/protocols.h"
#include "base/text.h"
#include "engine/boot/boot_flow.h"
#include "engine/core/options/boot_options.h"
#include "engine/core/upper_layers.h"
#include "engine/core/variables/board_setup.h"
#include "host/device_paths.h"
#include "platform/runtime/processor.h"
#include "tests/support/load_option.h"
#include "tests/support/machine.h"

using testing::ElementsAre;
using testing::IsEmpty;
using Words = std::vector<UINT16>;

constexpr UINT32 kInactive = 0;
constexpr UINT32 kActive = BOOT_OPTION_RECORD::kActive;
constexpr UINT32 kHidden = BOOT_OPTION_RECORD::kActive | BOOT_OPTION_RECORD::kHidden;

// An image that never returns, as an operating system.
inline EFI_STATUS TakeOver(EFI_HANDLE) { CpuDeadLoop(); }
inline EFI_STATUS Fail(EFI_HANDLE) { return EFI_ABORTED; }

// Opens the device's protocol by driver, as a driver that manages the device does.
inline void Bind(EFI_HANDLE device, const EFI_GUID& protocol, EFI_HANDLE driver, EFI_HANDLE controller) {
  void* interface = nullptr;
  ASSERT_EQ(gBootServices->OpenProtocol(device, &protocol, &interface, driver, controller, EFI_OPEN_PROTOCOL_BY_DRIVER),
            EFI_SUCCESS);
}

inline Words WordsOf(Bytes bytes) {
  Words words;
  for (ByteReader reader(bytes); !reader.AtEnd();) words.push_back(reader.LittleEndian16());
  return words;
}

class BootMachine : public Machine {
 public:
  void SetOption(std::u16string_view name, std::u16string_view description, const DevicePath& path,
                 UINT32 attributes = kActive, Bytes optionalData = {}) {
    Variables().Set(name, EFI_GLOBAL_VARIABLE, LoadOption(description, path, attributes, optionalData));
  }

  // An option for a program on the disk, described by the program's name.
  void AddOption(UINT16 number, const std::string& name, host::Images::Program program = Fail,
                 UINT32 attributes = kActive) {
    Disk.Put(u"\\" + Widen(name), Images().Define(name, std::move(program)));
    SetOption(FormatWideString(u"Boot%04X", number), Widen(name), DevicePath(Disk.Path).AppendFile(u"\\" + Widen(name)),
              attributes);
  }

  void SetWords(std::u16string_view name, const Words& words, const EFI_GUID& guid = EFI_GLOBAL_VARIABLE) {
    Variables().Set(name, guid, ElementBytes(words));
  }
  Words StoredWords(std::u16string_view name) { return WordsOf(Variables().Data(name)); }
  void SetTimeout(UINT16 seconds) { SetWords(u"Timeout", {seconds}, kBoardSetupGuid); }
  void SetFlow(BootFlowCode code) { Variables().Set(u"BootFlow", kBootFlowGuid, BytesOf(code), kVolatileBoot); }

  void ChangeSetup(const std::function<void(BOARD_SETUP_DATA&)>& change) {
    PrepareBoard();
    auto setup = Variables().Read<BOARD_SETUP_DATA>(kBoardSetupName);
    change(setup);
    Variables().Set(kBoardSetupName, kBoardSetupGuid, BytesOf(setup));
  }

  // The driver with its options enumerated, and no boot flow. Its message boxes are answered and recorded.
  void Enumerate() {
    ASSERT_EQ(LoadDriver(), EFI_SUCCESS);
    BootOptionsBuild();
    sBoxes.clear();
    gPostUi.ShowMessageBox = RecordBox;
  }
  const std::vector<std::u16string>& Boxes() const { return sBoxes; }

  // The test's own programs, in the order in which they were started.
  std::vector<std::string> Started() {
    std::vector<std::string> names = Images().Started();
    std::erase(names, "SetupEngineEntry");
    return names;
  }
  bool Boots(const std::string& name, host::Duration limit = 30s) {
    return WaitUntil([&] { return std::ranges::count(Started(), name) != 0; }, limit);
  }
  UINTN Announced(const EFI_GUID& signal) { return Firmware().Protocols.Announcements(signal); }
  bool OpensSetup(host::Duration limit = 30s) {
    return WaitUntil([this] { return gSetupActive || Announced(gSetupExitSignalGuid) != 0; }, limit);
  }

  host::Disk& Disk = AttachDisk(host::PciPath(9, 0));

 private:
  static EFI_STATUS EFIAPI RecordBox(const CHAR16*, const CHAR16* message, MessageBoxType, UINT8* answer) {
    sBoxes.push_back(message);
    *answer = 0;
    return EFI_SUCCESS;
  }

  static inline std::vector<std::u16string> sBoxes;
};

// Installs a protocol whose services are plain functions, for the rest of the process.
template <typename Protocol>
Protocol& Provide(const Protocol& services) {
  static Protocol installed;
  installed = services;
  EXPECT_EQ(InstallProtocol(installed), EFI_SUCCESS);
  return installed;
}
