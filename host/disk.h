#pragma once

#include <list>
#include <optional>
#include <string>
#include <vector>

#include "base/device_path.h"
#include "host/service.h"
#include "platform/uefi/files.h"

namespace host {

// A drive with a file system in memory, which outlives a power-off. Paths look like u"\\EFI\\BOOT\\BOOTX64.EFI" and,
// as on FAT, their case does not matter.
class Disk : public EFI_SIMPLE_FILE_SYSTEM_PROTOCOL {
 public:
  Disk(DevicePath path, bool removable);
  Disk(const Disk&) = delete;
  ~Disk();

  // Installs the device path, block I/O and the file system.
  void Connect();
  void Disconnect();

  // Makes the folders on the way, too.
  void Put(std::u16string_view path, Bytes contents);
  void MakeFolder(std::u16string_view path);
  std::optional<std::vector<UINT8>> Get(std::u16string_view path) const;
  // The paths of all files, oldest first.
  std::vector<std::u16string> Files() const;
  UINTN OpenFiles() const;

  DevicePath Path;
  EFI_HANDLE Handle = nullptr;
  EFI_BLOCK_IO_MEDIA Media;
  std::u16string Label = u"VELK";
  // A write that would exceed it fails with EFI_VOLUME_FULL.
  UINT64 Capacity = UINT64{1} << 30;
  // A read or write stops after so many bytes, and reports success.
  UINTN LargestTransfer = ~UINTN{0};
  Fault Reads;
  // Creating a file counts as a write.
  Fault Writes;

 private:
  struct Entry {
    std::u16string Path;
    bool IsFolder;
    std::vector<UINT8> Contents;
  };
  class OpenFile;

  EFI_STATUS OpenRoot(EFI_FILE_PROTOCOL** root);
  const Entry* Find(std::u16string_view path) const;
  UINT64 FreeSpace() const;

  EFI_BLOCK_IO_PROTOCOL mBlocks;
  std::list<Entry> mEntries{{u"", true, {}}};
  std::list<OpenFile> mOpen;
};

}  // namespace host
