#include "gui/pages/board/usb_files.h"

#include <algorithm>

#include "base/byte_reader.h"
#include "base/byte_writer.h"
#include "base/device_path.h"
#include "base/format.h"
#include "base/protocols.h"
#include "base/text.h"

USB_DRIVE_LIST gUsbDriveList;

namespace {

constexpr UINT64 kModeChange = EFI_FILE_MODE_READ | EFI_FILE_MODE_WRITE;
constexpr UINT64 kModeCreate = kModeChange | EFI_FILE_MODE_CREATE;
// As many as a FAT directory can hold. It also ends a damaged one that runs in a circle.
constexpr UINTN kMostDirectoryEntries = 65536;

bool IsUsbDrive(EFI_HANDLE volume) {
  const DevicePath path = DevicePath::OfHandle(volume);
  bool onUsb = false;
  for (const DevicePathNode& node : path.Nodes()) {
    if (node.Is(MEDIA_DEVICE_PATH, MEDIA_CDROM_DP)) return false;
    if (node.Type != MESSAGING_DEVICE_PATH) continue;
    if (node.SubType != MSG_USB_DP) break;
    onUsb = true;
  }
  return onUsb;
}

std::optional<UINT64> VolumeMegabytes(EFI_HANDLE volume) {
  PoolBuffer info;
  if (!ReadInfo<EFI_FILE_SYSTEM_INFO>(OpenRoot(volume), info)) return std::nullopt;
  return ReadAt<EFI_FILE_SYSTEM_INFO>(info, 0).VolumeSize >> 20;
}

bool Delete(OpenFile file) {
  EFI_FILE_PROTOCOL* const closing = file.release();
  return closing->Delete(closing) == EFI_SUCCESS;
}

bool Rename(const OpenFile& file, std::u16string_view name) {
  PoolBuffer old;
  if (!ReadInfo<EFI_FILE_INFO>(file, old)) return false;
  auto info = ReadAt<EFI_FILE_INFO>(old, 0);
  info.Size = sizeof(info) + (name.size() + 1) * sizeof(CHAR16);
  ByteWriter renamed;
  renamed.Write(info).WideText(name);
  return !EFI_ERROR(file->SetInfo(file.get(), &EFI_FILE_INFO::kGuid, info.Size, renamed.View().data()));
}

std::u16string UnusedPathLike(const USB_DRIVE_LIST& drives, std::u16string_view path) {
  std::u16string unused(path);
  do unused += u'~';
  while (UsbFileOpen(drives, unused));
  return unused;
}

std::optional<UsbDirEntry> ReadEntry(const OpenFile& directory) {
  PoolBuffer record;
  const auto read = [&](UINTN* size, void* buffer) { return directory->Read(directory.get(), size, buffer); };
  if (EFI_ERROR(ReadSized(record, read)) || record.size() < sizeof(EFI_FILE_INFO)) return std::nullopt;
  ByteReader reader(record);
  const auto info = reader.Read<EFI_FILE_INFO>();
  const bool isDirectory = (info.Attribute & EFI_FILE_DIRECTORY) != 0;
  return UsbDirEntry{reader.WideText(), isDirectory, isDirectory ? 0 : info.FileSize, info.ModificationTime};
}

}  // namespace

USB_DRIVE_LIST UsbDriveListBuild() {
  USB_DRIVE_LIST list;
  for (EFI_HANDLE volume : LocateHandles<EFI_SIMPLE_FILE_SYSTEM_PROTOCOL>()) {
    const std::u16string name = FormatWideString(u"fs%d:\\", list.Volumes.size());
    const std::optional<UINT64> size = VolumeMegabytes(volume);
    list.Volumes.push_back({volume, name, size ? FormatWideString(u"%s [%d MB]", name, *size) : name});
    if (!IsUsbDrive(volume)) continue;
    const UINTN position = list.UsbDrives.size();
    list.UsbDrives.push_back({volume, name, size ? FormatWideString(u"fs%d:\\ [USB %d MB]", position, *size) : name});
  }
  return list;
}

EFI_STATUS UsbDriveListRefresh() {
  gUsbDriveList = UsbDriveListBuild();
  return gUsbDriveList.Volumes.empty() ? EFI_UNSUPPORTED : EFI_SUCCESS;
}

void UsbDriveListFree() { gUsbDriveList = {}; }

UINTN UsbDriveIndexFromPath(std::u16string_view path) {
  for (const CHAR16 skipped : {u'f', u's', u' '}) {
    while (path.starts_with(skipped)) path.remove_prefix(1);
  }
  UINTN index = 0;
  for (; !path.empty() && IsDigit(path.front()); path.remove_prefix(1)) {
    if (__builtin_mul_overflow(index, 10, &index) || __builtin_add_overflow(index, path.front() - u'0', &index)) {
      return ~UINTN{0};
    }
  }
  return index;
}

OpenFile UsbFileOpen(const USB_DRIVE_LIST& drives, std::u16string_view path, UINT64 openMode) {
  const UINTN index = UsbDriveIndexFromPath(path);
  const UINTN nameStart = path.find(u'\\');
  if (index >= drives.Volumes.size() || nameStart == path.npos) return nullptr;
  const OpenFile root = OpenRoot(drives.Volumes[index].Handle);
  const std::u16string name(path.substr(nameStart));
  EFI_FILE_PROTOCOL* file = nullptr;
  return OpenFile(root && !EFI_ERROR(root->Open(root.get(), &file, name.c_str(), openMode, 0)) ? file : nullptr);
}

PoolBuffer UsbFileReadAll(const OpenFile& file) {
  PoolBuffer info;
  if (!ReadInfo<EFI_FILE_INFO>(file, info) || EFI_ERROR(file->SetPosition(file.get(), 0))) return {};
  PoolBuffer contents = PoolBuffer::Allocate(ReadAt<EFI_FILE_INFO>(info, 0).FileSize);
  for (MutableBytes rest = contents.Span(); !rest.empty();) {
    UINTN size = rest.size();
    if (EFI_ERROR(file->Read(file.get(), &size, rest.data())) || size == 0 || size > rest.size()) return {};
    rest = rest.subspan(size);
  }
  return contents;
}

EFI_STATUS UsbFileWrite(const OpenFile& file, Bytes contents) {
  RETURN_IF_ERROR(file->SetPosition(file.get(), 0));
  UINTN written = contents.size();
  RETURN_IF_ERROR(file->Write(file.get(), &written, contents.data()));
  return written == contents.size() ? file->Flush(file.get()) : EFI_VOLUME_FULL;
}

UsbSaveResult UsbFileSave(const USB_DRIVE_LIST& drives, std::u16string_view path, Bytes contents) {
  const bool replacing = UsbFileOpen(drives, path) != nullptr;
  OpenFile file = UsbFileOpen(drives, replacing ? UnusedPathLike(drives, path) : path, kModeCreate);
  if (!file) return UsbSaveResult::NotCreated;

  const auto deleteOld = [&] {
    OpenFile old = UsbFileOpen(drives, path, kModeChange);
    return old && Delete(std::move(old));
  };
  if (EFI_ERROR(UsbFileWrite(file, contents)) || (replacing && !deleteOld())) {
    Delete(std::move(file));
    return UsbSaveResult::NotWritten;
  }
  // Should this fail, the new file is the only copy, and stays under its spare name.
  const bool named = !replacing || Rename(file, path.substr(path.rfind(u'\\') + 1));
  return named ? UsbSaveResult::Saved : UsbSaveResult::NotWritten;
}

std::optional<USB_DIR_LISTING> UsbDirList(const USB_DRIVE_LIST& drives, std::u16string_view path,
                                          const UsbExtensions& extensions) {
  const OpenFile directory = UsbFileOpen(drives, path);
  if (!directory || EFI_ERROR(directory->SetPosition(directory.get(), 0))) return std::nullopt;
  USB_DIR_LISTING listing;
  for (UINTN count = 0; count < kMostDirectoryEntries; ++count) {
    std::optional<UsbDirEntry> entry = ReadEntry(directory);
    if (!entry) break;
    const auto inName = [&](std::u16string_view extension) { return entry->Name.find(extension) != extension.npos; };
    const bool wanted = entry->IsDirectory ? entry->Name != u"." : std::ranges::any_of(extensions, inName);
    if (wanted) listing.push_back(std::move(*entry));
  }
  return listing;
}
