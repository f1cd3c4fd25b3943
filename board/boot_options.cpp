#include "board/boot_options.h"

#include "base/byte_reader.h"
#include "base/byte_writer.h"
#include "base/device_path.h"
#include "base/file.h"
#include "base/format.h"
#include "base/protocols.h"
#include "base/variables.h"
#include "engine/core/variables/board_setup.h"
#include "platform/uefi/files.h"

namespace board {
namespace {

constexpr UINT32 kActive = 1;

constexpr CHAR16 kDefaultLoader[] = u"\\EFI\\BOOT\\BOOTX64.EFI";

bool IsOptionName(std::u16string_view name) {
  return name.size() == 8 && name.starts_with(u"Boot") && std::ranges::all_of(name.substr(4), [](CHAR16 c) {
           return (c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'F') || (c >= u'a' && c <= u'f');
         });
}

bool StartsFirmwareFile(const std::u16string& variable) {
  const PoolBuffer stored = ReadVariableToPool(variable.c_str(), EFI_GLOBAL_VARIABLE);
  ByteReader option(stored);
  option.Skip(sizeof(UINT32) + sizeof(UINT16));
  option.WideText();
  const auto path = DevicePath::Parse(option.Rest());
  return path && path->Find(MEDIA_DEVICE_PATH, MEDIA_FW_VOL_DP) && path->Find(MEDIA_DEVICE_PATH, MEDIA_FW_FILE_DP);
}

UINT16 OptionNumber(std::u16string_view name) {
  UINT16 number = 0;
  for (const CHAR16 c : name.substr(4)) number = number * 16 + (c <= u'9' ? c - u'0' : (c | 0x20) - u'a' + 10);
  return number;
}

// As a platform's boot manager keeps it: an option that it drops leaves the order, and one that it makes joins it last.
class BootOrder {
 public:
  BootOrder() {
    ByteReader stored(mStored);
    while (stored.Remaining() >= sizeof(UINT16)) mNumbers.push_back(stored.LittleEndian16());
  }

  void Drop(UINT16 number) { std::erase(mNumbers, number); }
  void Add(UINT16 number) {
    if (std::ranges::find(mNumbers, number) == mNumbers.end()) mNumbers.push_back(number);
  }
  void Store() const {
    if (std::ranges::equal(mStored.Span(), ElementBytes(mNumbers))) return;
    Ignore(WriteVariable(u"BootOrder", EFI_GLOBAL_VARIABLE, kStoredRuntime, ElementBytes(mNumbers)));
  }

 private:
  PoolBuffer mStored = ReadVariableToPool(u"BootOrder", EFI_GLOBAL_VARIABLE);
  std::vector<UINT16> mNumbers;
};

void DropFirmwareOptions(BootOrder& order) {
  std::vector<std::u16string> dropped;
  for (VariableName variable; NextVariable(variable);) {
    if (IsOptionName(variable.Name) && StartsFirmwareFile(variable.Name)) dropped.push_back(variable.Name);
  }
  // One that stays is dropped at the next boot.
  for (const std::u16string& name : dropped) {
    if (!EFI_ERROR(DeleteVariable(name.c_str(), EFI_GLOBAL_VARIABLE))) order.Drop(OptionNumber(name));
  }
}

EFI_STATUS AddOption(BootOrder& order, const CHAR16* name, std::u16string_view description, const DevicePath& path,
                     Bytes options = {}) {
  if (ReadVariableToPool(name, EFI_GLOBAL_VARIABLE)) return EFI_SUCCESS;
  ByteWriter option;
  option.LittleEndian32(kActive).LittleEndian16(path.View().size()).WideText(description).Append(path.View());
  RETURN_IF_ERROR(WriteVariable(name, EFI_GLOBAL_VARIABLE, kStoredRuntime, option.Append(options).View()));
  order.Add(OptionNumber(name));
  return EFI_SUCCESS;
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

std::optional<DevicePath> StoredPath(const std::u16string& variable) {
  const PoolBuffer stored = ReadVariableToPool(variable.c_str(), EFI_GLOBAL_VARIABLE);
  ByteReader option(stored);
  option.Skip(sizeof(UINT32));
  const UINT16 pathLength = option.LittleEndian16();
  option.WideText();
  const Bytes path = option.Bytes(pathLength);
  return option.Overran() ? std::nullopt : DevicePath::Parse(path);
}

// Whether the option boots from the volume: by its partition, or as a path to the whole disk.
bool PointsAt(const DevicePath& option, const DevicePath& volume) {
  const auto partition = option.Find(MEDIA_DEVICE_PATH, MEDIA_HARDDRIVE_DP);
  const auto volumePartition = volume.Find(MEDIA_DEVICE_PATH, MEDIA_HARDDRIVE_DP);
  if (partition && volumePartition) {
    // A short form written elsewhere need not know where the partition starts or how long it is.
    const auto a = ReadAt<HARDDRIVE_NODE_DATA>(partition->Data, 0);
    const auto b = ReadAt<HARDDRIVE_NODE_DATA>(volumePartition->Data, 0);
    return a.PartitionNumber == b.PartitionNumber && a.SignatureType == b.SignatureType && a.Signature == b.Signature;
  }
  return !option.Find(MEDIA_DEVICE_PATH, MEDIA_FILEPATH_DP) && volume.StartsWith(option);
}

bool HasOption(const DevicePath& volume) {
  for (VariableName variable; NextVariable(variable);) {
    if (!IsOptionName(variable.Name)) continue;
    if (const auto path = StoredPath(variable.Name); path && PointsAt(*path, volume)) return true;
  }
  return false;
}

bool HoldsDefaultLoader(EFI_HANDLE volume) {
  const OpenFile root = OpenRoot(volume);
  EFI_FILE_PROTOCOL* file = nullptr;
  if (!root || EFI_ERROR(root->Open(root.get(), &file, kDefaultLoader, EFI_FILE_MODE_READ, 0))) return false;
  Ignore(file->Close(file));
  return true;
}

std::optional<std::u16string> FreeOptionName() {
  for (UINT32 number = 0; number <= 0xFFFF; ++number) {
    std::u16string name = FormatWideString(u"Boot%04X", number);
    if (!ReadVariableToPool(name.c_str(), EFI_GLOBAL_VARIABLE)) return name;
  }
  return std::nullopt;
}

// As a platform's boot manager does, so that a disk installed elsewhere boots here too.
void AddFixedDiskOptions(BootOrder& order) {
  for (EFI_HANDLE volume : LocateHandles<EFI_SIMPLE_FILE_SYSTEM_PROTOCOL>()) {
    const auto* blocks = HandleProtocol<EFI_BLOCK_IO_PROTOCOL>(volume);
    if (!blocks || blocks->Media->RemovableMedia || !HoldsDefaultLoader(volume)) continue;
    const DevicePath path = DevicePath::OfHandle(volume);
    if (path.Empty() || HasOption(path)) continue;
    const auto name = FreeOptionName();
    if (!name) return;
    // A disk whose option could not be stored is found again at the next boot.
    Ignore(AddOption(order, name->c_str(), u"UEFI OS", DevicePath(path).AppendFile(kDefaultLoader)));
  }
}

// Made only once, so that an option which the user deletes stays deleted.
void MakeBoardOptions(BootOrder& order) {
  constexpr CHAR16 kMade[] = u"BootOptionsMade";
  const auto loader = LoaderPath();
  if (!loader || ReadVariableToPool(kMade, kBoardSetupGuid)) return;
  const EFI_STATUS demo =
      AddOption(order, u"Boot0000", u"VELK Demo OS", *loader, ByteWriter().WideText(u"root=demo quiet").View());
  const EFI_STATUS usb = AddOption(order, u"Boot0001", u"USB Drive", AnyUsbDrive());
  // Until both are stored, the next boot makes what is missing; a flag that could not be stored makes them once more.
  if (!EFI_ERROR(demo) && !EFI_ERROR(usb)) Ignore(WriteVariable(kMade, kBoardSetupGuid, kStoredBoot, BytesOf(true)));
}

}  // namespace

void PrepareBootOptions() {
  BootOrder order;
  DropFirmwareOptions(order);
  MakeBoardOptions(order);
  AddFixedDiskOptions(order);
  order.Store();
}

}  // namespace board
