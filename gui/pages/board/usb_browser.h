#pragma once

#include "gui/pages/board/usb_files.h"

// The directory that a page's file list shows, on a drive of gUsbDriveList. A row always means the entry that it
// showed, whatever has happened on the drive since.
class UsbBrowser {
 public:
  UsbBrowser(std::u16string_view root, const UsbExtensions& extensions);

  // The path ends with a backslash. When it cannot be listed, nothing changes.
  bool Open(std::u16string path);
  bool Reload() { return Open(mPath); }
  // The full path of a row's file. A directory or ".." is opened instead.
  std::optional<std::u16string> Choose(UINTN row);

  const std::u16string& Path() const { return mPath; }
  // Date, size and name of each entry.
  std::vector<std::u16string> Rows() const;

 private:
  UsbExtensions mExtensions;
  std::u16string mPath;
  USB_DIR_LISTING mEntries;
};
