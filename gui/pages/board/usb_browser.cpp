#include "gui/pages/board/usb_browser.h"

#include "base/format.h"

namespace {

std::u16string RowOf(const UsbDirEntry& entry) {
  const EFI_TIME& time = entry.Modified;
  const std::u16string date =
      FormatWideString(u"%02d/%02d/%d %02d:%02d", time.Month, time.Day, time.Year, time.Hour, time.Minute);
  return entry.IsDirectory ? FormatWideString(u"%s          <DIR>        %s", date, entry.Name)
                           : FormatWideString(u"%s     %10d        %s", date, entry.Size, entry.Name);
}

std::u16string ParentOf(const std::u16string& directory) {
  const UINTN cut = directory.rfind(u'\\', directory.size() - 2);
  return cut != directory.npos ? directory.substr(0, cut + 1) : directory;
}

}  // namespace

UsbBrowser::UsbBrowser(std::u16string_view root, const UsbExtensions& extensions)
    : mExtensions(extensions), mPath(root) {
  Reload();
}

bool UsbBrowser::Open(std::u16string path) {
  std::optional<USB_DIR_LISTING> entries = UsbDirList(gUsbDriveList, path, mExtensions);
  if (!entries) return false;
  mEntries = std::move(*entries);
  mPath = std::move(path);
  return true;
}

std::optional<std::u16string> UsbBrowser::Choose(UINTN row) {
  if (row >= mEntries.size()) return std::nullopt;
  const UsbDirEntry& entry = mEntries[row];
  if (!entry.IsDirectory) return mPath + entry.Name;
  Open(entry.Name == u".." ? ParentOf(mPath) : mPath + entry.Name + u'\\');
  return std::nullopt;
}

std::vector<std::u16string> UsbBrowser::Rows() const {
  std::vector<std::u16string> rows;
  for (const UsbDirEntry& entry : mEntries) rows.push_back(RowOf(entry));
  return rows;
}
