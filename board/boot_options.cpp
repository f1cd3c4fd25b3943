#include "board/boot_options.h"

#include "base/byte_reader.h"
#include "base/byte_writer.h"
#include "base/device_path.h"
#include "base/protocols.h"
#include "base/variables.h"
#include "engine/core/variables/board_setup.h"
#include "platform/uefi/files.h"

namespace board {
namespace {

constexpr UINT32 kActive = 1;

bool StartsFirmwareFile(const std::u16string& variable) {
  const PoolBuffer stored = ReadVariableToPool(variable.c_str(), EFI_GLOBAL_VARIABLE);
  ByteReader option(stored);
  option.Skip(sizeof(UINT32) + sizeof(UINT16));
  option.WideText();
  const auto path = DevicePath::Parse(option.Rest());
  return path && path->Find(MEDIA_DEVICE_PATH, MEDIA_FW_VOL_DP) && path->Find(MEDIA_DEVICE_PATH, MEDIA_FW_FILE_DP);
}

void DropFirmwareOptions() {
  std::vector<std::u16string> dropped;
  for (VariableName variable; NextVariable(variable);) {
    if (variable.Name.starts_with(u"Boot") && StartsFirmwareFile(variable.Name)) dropped.push_back(variable.Name);
  }
  for (const std::u16string& name : dropped) Ignore(DeleteVariable(name.c_str(), EFI_GLOBAL_VARIABLE));
}

void AddOption(const CHAR16* name, std::u16string_view description, const DevicePath& path, Bytes options = {}) {
  if (ReadVariableToPool(name, EFI_GLOBAL_VARIABLE)) return;
  ByteWriter option;
  option.LittleEndian32(kActive).LittleEndian16(path.View().size()).WideText(description).Append(path.View());
  Ignore(WriteVariable(name, EFI_GLOBAL_VARIABLE, kStoredRuntime, option.Append(options).View()));
}

// In the short form, as an installer leaves it: the disk may move to another port.
std::optional<DevicePath> LoaderPath() {
  for (EFI_HANDLE volume : LocateHandles<EFI_SIMPLE_FILE_SYSTEM_PROTOCOL>()) {
    const DevicePath path = DevicePath::OfHandle(volume);
    const auto partition = path.Find(MEDIA_DEVICE_PATH, MEDIA_HARDDRIVE_DP);
    if (!partition || ReadAt<HARDDRIVE_NODE_DATA>(partition->Data, 0).Signature.Data1 != kDiskSignature) continue;
    return DevicePath().Append(*partition).AppendFile(kLoaderPath);
  }
  return std::nullopt;
}

DevicePath AnyUsbDrive() {
  constexpr UINT8 kAnyVendorProductAndClass[] = {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
  return DevicePath().Append({MESSAGING_DEVICE_PATH, MSG_USB_CLASS_DP, kAnyVendorProductAndClass});
}

}  // namespace

void PrepareBootOptions() {
  DropFirmwareOptions();
  // Made only once, so that an option which the user deletes stays deleted.
  constexpr CHAR16 kMade[] = u"BootOptionsMade";
  const auto loader = LoaderPath();
  if (!loader || ReadVariableToPool(kMade, kBoardSetupGuid)) return;
  AddOption(u"Boot0000", u"VELK Demo OS", *loader, ByteWriter().WideText(u"root=demo quiet").View());
  AddOption(u"Boot0001", u"USB Drive", AnyUsbDrive());
  Ignore(WriteVariable(kMade, kBoardSetupGuid, kStoredBoot, BytesOf(true)));
}

}  // namespace board
