// Files of file systems, Load File devices and ranges of disks.
#include "base/byte_reader.h"
#include "base/device_path.h"
#include "base/file.h"
#include "base/protocols.h"
#include "base/text.h"
#include "gui/toolkit/files/port_sources.h"

namespace {

class FileSystemFile final : public PortFile {
 public:
  FileSystemFile(OpenFile file, UINT64 size) : PortFile(size), mFile(std::move(file)) {}

 private:
  EFI_STATUS Fetch(UINT64 position, std::span<UINT8>& buffer) override {
    UINTN size = buffer.size();
    const EFI_STATUS status = mFile->Read(mFile.get(), &size, buffer.data());
    // A failed read may have got part of the way.
    if (EFI_ERROR(status)) Ignore(MoveTo(position));
    buffer = buffer.first(std::min(size, buffer.size()));
    return status;
  }

  EFI_STATUS MoveTo(UINT64 position) override { return mFile->SetPosition(mFile.get(), position); }

  OpenFile mFile;
};

class LoadedFile final : public PortFile {
 public:
  LoadedFile(EFI_LOAD_FILE_PROTOCOL& loader, DevicePath path, UINT64 size)
      : PortFile(size), mLoader(loader), mPath(std::move(path)) {}

  size_t Read(std::span<UINT8> buffer) override { return EFI_ERROR(Fetch(0, buffer)) ? 0 : buffer.size(); }
  EFI_STATUS Seek(UINT64, PORT_SEEK_ORIGIN) override { return EFI_UNSUPPORTED; }

 private:
  EFI_STATUS Fetch(UINT64, std::span<UINT8>& buffer) override {
    if (buffer.size() > Length()) return EFI_END_OF_FILE;
    UINTN size = buffer.size();
    RETURN_IF_ERROR(mLoader.LoadFile(&mLoader, mPath.Get(), false, &size, buffer.data()));
    buffer = buffer.first(std::min(size, buffer.size()));
    return EFI_SUCCESS;
  }

  EFI_LOAD_FILE_PROTOCOL& mLoader;
  DevicePath mPath;
};

class DiskRange final : public PortFile {
 public:
  DiskRange(EFI_HANDLE disk, UINT32 mediaId, UINT64 start, UINT64 length)
      : PortFile(length), mDisk(disk), mMediaId(mediaId), mStart(start) {}

 private:
  EFI_STATUS Fetch(UINT64 position, std::span<UINT8>& buffer) override {
    auto* io = HandleProtocol<EFI_DISK_IO_PROTOCOL>(mDisk);
    return io ? io->ReadDisk(io, mMediaId, mStart + position, buffer.size(), buffer.data()) : EFI_UNSUPPORTED;
  }

  EFI_HANDLE mDisk;
  UINT32 mMediaId;
  UINT64 mStart;
};

}  // namespace

std::optional<std::u16string> PortVolumeLabel(EFI_HANDLE volume) {
  PoolBuffer info;
  if (!ReadInfo<EFI_FILE_SYSTEM_INFO>(OpenRoot(volume), info)) return std::nullopt;
  return WideTextIn(info.Span().subspan(sizeof(EFI_FILE_SYSTEM_INFO)));
}

std::unique_ptr<PortFile> PortVolumeFileOpenFs(EFI_HANDLE volume, std::string_view path, UINT64 openMode) {
  const OpenFile root = OpenRoot(volume);
  const std::u16string name = path.empty() ? u"\\" : Widen(path);
  EFI_FILE_PROTOCOL* opened = nullptr;
  if (!root || EFI_ERROR(root->Open(root.get(), &opened, name.c_str(), openMode, 0))) return nullptr;
  OpenFile file(opened);
  PoolBuffer info;
  if (!ReadInfo<EFI_FILE_INFO>(file, info)) return nullptr;
  return std::make_unique<FileSystemFile>(std::move(file), ReadAt<EFI_FILE_INFO>(info, 0).FileSize);
}

std::unique_ptr<PortFile> PortOpenLoadFile(EFI_HANDLE device) {
  auto* loader = HandleProtocol<EFI_LOAD_FILE_PROTOCOL>(device);
  DevicePath path = DevicePath::OfHandle(device);
  if (!loader || path.Empty()) return nullptr;
  UINTN size = 0;
  if (loader->LoadFile(loader, path.Get(), false, &size, nullptr) != EFI_BUFFER_TOO_SMALL) size = 0;
  return std::make_unique<LoadedFile>(*loader, std::move(path), size);
}

std::unique_ptr<PortFile> PortOpenDiskRange(EFI_HANDLE disk, UINT64 start, UINT64 length) {
  const auto* blocks = HandleProtocol<EFI_BLOCK_IO_PROTOCOL>(disk);
  if (!blocks) return nullptr;
  const EFI_BLOCK_IO_MEDIA& media = *blocks->Media;
  const UINT64 size = media.BlockSize * (media.LastBlock + 1);
  if (start > size) return nullptr;
  return std::make_unique<DiskRange>(disk, media.MediaId, start,
                                     length == 0 ? size - start : std::min(length, size - start));
}
