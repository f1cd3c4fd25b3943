// Files on the machine's drives, by paths like fs2:\folder\file. Nothing here shows a message.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "base/file.h"

struct UsbDrive {
  EFI_HANDLE Handle;
  std::u16string Name;   // the path of its root
  std::u16string Label;  // for a list
};

struct USB_DRIVE_LIST {
  // Every file system. The N of a path is a position in here.
  std::vector<UsbDrive> Volumes;
  // Those on USB. Their labels, unlike their names, count USB drives only.
  std::vector<UsbDrive> UsbDrives;
};

// The list of the update utility or the profile page, whichever is open. What can interrupt those builds its own.
extern USB_DRIVE_LIST gUsbDriveList;

USB_DRIVE_LIST UsbDriveListBuild();
// EFI_UNSUPPORTED when there is no volume at all.
EFI_STATUS UsbDriveListRefresh();
void UsbDriveListFree();

// All ones for a number that is too large.
UINTN UsbDriveIndexFromPath(std::u16string_view path);

// Null on any failure.
OpenFile UsbFileOpen(const USB_DRIVE_LIST& drives, std::u16string_view path, UINT64 openMode = EFI_FILE_MODE_READ);
// Empty unless the whole file could be read.
PoolBuffer UsbFileReadAll(const OpenFile& file);
// At the start of the file. Succeeds only when all of it has reached the drive.
EFI_STATUS UsbFileWrite(const OpenFile& file, Bytes contents);

enum class UsbSaveResult { Saved, NotCreated, NotWritten };

// Makes or replaces a file. A failure leaves no part of the new file behind, and an old one as it was.
[[nodiscard]] UsbSaveResult UsbFileSave(const USB_DRIVE_LIST& drives, std::u16string_view path, Bytes contents);

struct UsbDirEntry {
  std::u16string Name;
  bool IsDirectory;
  UINT64 Size;
  EFI_TIME Modified;
};
using USB_DIR_LISTING = std::vector<UsbDirEntry>;

// Two spellings, either of which may stand anywhere in a file's name.
using UsbExtensions = std::array<std::u16string_view, 2>;

// The directories but ".", and the files with such an extension, in the file system's order.
std::optional<USB_DIR_LISTING> UsbDirList(const USB_DRIVE_LIST& drives, std::u16string_view path,
                                          const UsbExtensions& extensions);
