// Whatever records a damaged or forged drive hands out, its folders can be browsed and its files read.
#include "base/byte_reader.h"
#include "base/byte_writer.h"
#include "base/protocols.h"
#include "gui/pages/board/usb_browser.h"
#include "tests/fuzz/fuzz_target.h"
#include "tests/support/machine.h"

namespace {

// Every file and folder is this one. It answers each question with the next record of the input, which has a byte of
// length before it.
class ForgedFile : public EFI_FILE_PROTOCOL {
 public:
  // The base is zeroed first, so protocol members that are not assigned below stay null.
  ForgedFile() : EFI_FILE_PROTOCOL{} {
    Open = host::Member<&ForgedFile::OpenSelf, EFI_FILE_PROTOCOL>::Call;
    Close = host::Member<&ForgedFile::Succeed<>, EFI_FILE_PROTOCOL>::Call;
    SetPosition = host::Member<&ForgedFile::Succeed<UINT64>, EFI_FILE_PROTOCOL>::Call;
    Read = host::Member<&ForgedFile::Answer, EFI_FILE_PROTOCOL>::Call;
    GetInfo = host::Member<&ForgedFile::Describe, EFI_FILE_PROTOCOL>::Call;
  }

  // A view of what is left of the input, not a copy. As all handles are this one object, they draw
  // from the same queue, whichever asks first.
  Bytes Records;

 private:
  template <typename... Arguments>
  EFI_STATUS Succeed(Arguments...) {
    return EFI_SUCCESS;
  }
  EFI_STATUS OpenSelf(EFI_FILE_PROTOCOL** file, const CHAR16*, UINT64, UINT64) { return *file = this, EFI_SUCCESS; }
  EFI_STATUS Describe(const EFI_GUID*, UINTN* size, void* buffer) { return Answer(size, buffer); }
  EFI_STATUS Answer(UINTN* size, void* buffer) {
    ByteReader reader(Records);
    const Bytes record = reader.Bytes(reader.Read<UINT8>());
    // The exchange stores the needed size and compares the old one. A caller with room for 0 bytes
    // and a record of 100 gets 100 back; the record stays in the queue, so a second call with
    // enough room receives it.
    if (std::exchange(*size, record.size()) < record.size()) return EFI_BUFFER_TOO_SMALL;
    CopyBytes({static_cast<UINT8*>(buffer), *size}, record);
    // Moves on only after a successful copy.
    Records = reader.Rest();
    return EFI_SUCCESS;
  }
} gFile;

EFI_STATUS EFIAPI OpenForgedRoot(EFI_SIMPLE_FILE_SYSTEM_PROTOCOL*, EFI_FILE_PROTOCOL** root) {
  *root = &gFile;
  return EFI_SUCCESS;
}

}  // namespace

Seeds MakeSeeds() {
  ByteWriter records;
  // The length byte counts the structure, the name and its terminator: u"STICK" adds 12 bytes to
  // the size of its structure. The sum has to fit in 8 bits.
  const auto add = [&records](auto info, std::u16string_view name) {
    records.Write(static_cast<UINT8>(sizeof(info) + 2 * (name.size() + 1))).Write(info).WideText(name);
  };
  add(EFI_FILE_SYSTEM_INFO{.VolumeSize = 1 << 30}, u"STICK");
  add(EFI_FILE_INFO{.FileSize = 4}, u"a.CMO");
  add(EFI_FILE_INFO{.Attribute = EFI_FILE_DIRECTORY}, u"folder");
  // A read of length zero is how a UEFI directory says that it has no more entries.
  records.Write(UINT8{0});
  add(EFI_FILE_INFO{.FileSize = 4}, u"a.CMO");
  // Four bytes, matching the FileSize in the record before.
  records.Write(UINT8{4}).LittleEndian32(1);
  add(EFI_FILE_INFO{.Attribute = EFI_FILE_DIRECTORY}, u"..");
  return {records.Take()};
}

extern "C" int LLVMFuzzerTestOneInput(const UINT8* data, size_t size) {
  static Machine machine;
  static host::Disk& stick = machine.AttachUsbStick();
  stick.OpenVolume = OpenForgedRoot;
  // Must precede the refresh and the browsing, which read from this queue. What one step leaves
  // over is what the next one gets.
  gFile.Records = {data, size};
  if (EFI_ERROR(UsbDriveListRefresh())) std::abort();
  UsbBrowser browser(gUsbDriveList.UsbDrives.at(0).Name, {u".cmo", u".CMO"});
  // Rows are listed anew before each choice, since the records have moved on. A choice that gives
  // no file reads nothing.
  for (const UINTN row : {0, 1, 0, 2}) {
    browser.Rows();
    if (const auto file = browser.Choose(row)) UsbFileReadAll(UsbFileOpen(gUsbDriveList, *file));
  }
  return 0;
}
