#include "engine/core/variables/nvar_store.h"

#include <numeric>

#include "base/byte_reader.h"
#include "base/text.h"

namespace {

constexpr UINT8 kHasChecksum = 0x01;
constexpr size_t kSmallestExtendedHeader = 3;

struct Record {
  size_t Offset;
  NVAR_RECORD Header;
  Bytes Body;  // between the header and the extended header
};

// Whether the walk can step over what stands here, valid or not.
bool HasUsableSize(Bytes image, size_t offset) {
  const UINT16 size = ReadAt<NVAR_RECORD>(image, offset).Size;
  return size > sizeof(NVAR_RECORD) && size != 0xFFFF && offset + size <= image.size();
}

bool ChecksumHolds(const NVAR_RECORD& header, Bytes rest) {
  const unsigned headerSum = header.Flags + (header.Size & 0xFF) + (header.Size >> 8);
  return static_cast<UINT8>(std::accumulate(rest.begin(), rest.end(), headerSum)) == 0;
}

std::optional<Record> ReadValidRecord(Bytes image, size_t offset) {
  const auto header = ReadAt<NVAR_RECORD>(image, offset);
  if (!HasUsableSize(image, offset) || header.Signature != NVAR_RECORD::kSignature) return std::nullopt;
  if (header.Flags == NVAR_RECORD::kErased) return std::nullopt;
  if (header.Next != NVAR_RECORD::kNoNext && (header.Next < header.Size || offset + header.Next > image.size())) {
    return std::nullopt;
  }
  const Bytes rest = image.subspan(offset, header.Size).subspan(sizeof(header));
  if (!(header.Flags & NVAR_RECORD::kExtended)) return Record{offset, header, rest};

  const size_t extendedSize = ReadAt<UINT16>(image, offset + header.Size - sizeof(UINT16));
  if (extendedSize < kSmallestExtendedHeader || extendedSize > rest.size()) return std::nullopt;
  const bool isChecked = (header.Flags & NVAR_RECORD::kCommitted) && (rest.last(extendedSize)[0] & kHasChecksum);
  if (isChecked && !ChecksumHolds(header, rest)) return std::nullopt;
  return Record{offset, header, rest.first(rest.size() - extendedSize)};
}

std::optional<NVAR_VARIABLE> ReadContents(Bytes image, const Record& record) {
  if (record.Header.Flags & NVAR_RECORD::kDataOnly) return NVAR_VARIABLE{.Data = record.Body};
  ByteReader body(record.Body);
  NVAR_VARIABLE contents;
  if (record.Header.Flags & NVAR_RECORD::kInlineGuid) {
    contents.VendorGuid = body.Guid();
  } else {
    const size_t fromEnd = (body.Byte() + 1) * sizeof(EFI_GUID);
    if (fromEnd > image.size()) return std::nullopt;
    contents.VendorGuid = ReadAt<EFI_GUID>(image, image.size() - fromEnd);
  }
  contents.Name = (record.Header.Flags & NVAR_RECORD::kAsciiName) ? Widen(body.AsciiText()) : body.WideText();
  contents.Data = body.Rest();
  return body.Overran() ? std::nullopt : std::optional(contents);
}

Bytes NewestData(Bytes image, Record record, Bytes data) {
  while (record.Header.Next != NVAR_RECORD::kNoNext) {
    const auto newer = ReadValidRecord(image, record.Offset + record.Header.Next);
    const auto contents = newer ? ReadContents(image, *newer) : std::nullopt;
    if (!contents) break;
    record = *newer;
    data = contents->Data;
  }
  return data;
}

}  // namespace

NvarStore::NvarStore(Bytes image) {
  if (!ReadValidRecord(image, 0)) return;
  for (size_t offset = 0; HasUsableSize(image, offset); offset += ReadAt<NVAR_RECORD>(image, offset).Size) {
    const auto record = ReadValidRecord(image, offset);
    constexpr UINT8 kRole = NVAR_RECORD::kCommitted | NVAR_RECORD::kDataOnly;
    if (!record || (record->Header.Flags & kRole) != NVAR_RECORD::kCommitted) continue;
    if (auto contents = ReadContents(image, *record)) {
      contents->Data = NewestData(image, *record, contents->Data);
      mVariables.push_back(std::move(*contents));
    }
  }
}

std::optional<Bytes> NvarStore::Find(std::u16string_view name, const EFI_GUID& guid) const {
  const auto found = std::ranges::find_if(
      mVariables, [&](const NVAR_VARIABLE& variable) { return variable.VendorGuid == guid && variable.Name == name; });
  return found != mVariables.end() ? std::optional(found->Data) : std::nullopt;
}

std::optional<Bytes> NvarGetVariable(Bytes image, std::u16string_view name, const EFI_GUID& guid) {
  return NvarStore(image).Find(name, guid);
}
