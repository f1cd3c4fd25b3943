/*
 * Reads and edits the variable store inside a firmware flash file. Each call loads the whole file
 * and walks its records from the first one. Set marks the old records as deleted, puts the new one
 * where the walk found free space, and writes the file back.
 */
#include "tests/support/variable_flash.h"

#include "base/byte_reader.h"
#include "base/byte_writer.h"
#include "base/text.h"
#include "platform/uefi/firmware_volume.h"
#include "tests/support/shell.h"

namespace {

constexpr UINTN kStoreHeaderSize = 28;
constexpr UINT16 kRecordStart = 0x55AA;
constexpr UINT8 kLive = 0x3F;
// Differs from kLive only in two cleared bits.
constexpr UINT8 kDeleted = 0x3C;

// Packed because it is read straight from the flash: 60 bytes, followed by the name and then the
// data.
struct [[gnu::packed]] RecordHeader {
  UINT16 Start;
  UINT8 State;
  UINT8 Reserved;
  UINT32 Attributes;
  UINT8 Authentication[28];
  UINT32 NameSize;
  UINT32 DataSize;
  EFI_GUID Guid;
};

// Visits the live records of that name, and returns where the free space starts.
template <typename Visit>
UINTN Walk(Bytes flash, std::u16string_view name, Visit visit) {
  ByteReader reader(flash);
  // Records start at multiples of four. One with a 10-byte name and a single byte of data takes 60
  // + 10 + 1 = 71 bytes, so the next begins at 72.
  for (reader.Seek(ReadAt<EFI_FIRMWARE_VOLUME_HEADER>(flash, 0).HeaderLength + kStoreHeaderSize);; reader.Align(4)) {
    const UINTN offset = reader.Position();
    const auto header = reader.Read<RecordHeader>();
    // The first place without the start mark ends the list.
    if (header.Start != kRecordStart) return offset;
    const bool named = WideTextIn(reader.Bytes(header.NameSize)) == name;
    // Read for records of other names too, since this is what moves the reader past them.
    const Bytes data = reader.Bytes(header.DataSize);
    if (named && header.State == kLive) visit(offset, header, data);
  }
}

std::vector<UINT8> FirstData(Bytes flash, std::u16string_view name, const EFI_GUID* guid = nullptr) {
  std::vector<UINT8> found;
  Walk(flash, name, [&](UINTN, const RecordHeader& header, Bytes data) {
    if (found.empty() && (!guid || header.Guid == *guid)) found.assign(data.begin(), data.end());
  });
  return found;
}

}  // namespace

std::vector<UINT8> VariableFlash::Data(std::u16string_view name) const {
  return FirstData(ReadBinaryFile(mPath), name);
}

std::vector<UINT8> VariableFlash::Data(std::u16string_view name, const EFI_GUID& guid) const {
  return FirstData(ReadBinaryFile(mPath), name, &guid);
}

void VariableFlash::Set(std::u16string_view name, const EFI_GUID& guid, Bytes data, UINT32 attributes) {
  std::vector<UINT8> flash = ReadBinaryFile(mPath);
  const UINTN end = Walk(flash, name, [&](UINTN offset, const RecordHeader& header, Bytes) {
    // Only the state byte changes; the sizes stay, so the walk can still step over the record.
    if (header.Guid == guid) flash[offset + offsetof(RecordHeader, State)] = kDeleted;
  });
  // NameSize counts the closing zero: "BootOrder" takes (9 + 1) * 2 = 20 bytes.
  const RecordHeader header{kRecordStart,
                            kLive,
                            0,
                            attributes,
                            {},
                            static_cast<UINT32>((name.size() + 1) * sizeof(CHAR16)),
                            static_cast<UINT32>(data.size()),
                            guid};
  // Without data nothing is appended, and the marks made above are the whole deletion.
  if (!data.empty())
    CopyBytes(MutableBytes(flash).subspan(end), ByteWriter().Write(header).WideText(name).Append(data).View());
  WriteBinaryFile(mPath, flash);
}
