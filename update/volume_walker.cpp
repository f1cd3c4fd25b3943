#include "update/volume_walker.h"

#include <algorithm>

#include "base/byte_reader.h"
#include "base/protocols.h"
#include "base/volume_in_memory.h"
#include "platform/uefi/firmware_volume.h"
#include "platform/uefi/section_decoders.h"
#include "update/lzma_section.h"

namespace {

constexpr UINTN kVolumeAlignment = 4096;
constexpr UINT8 kErasedState = 0xFF;

constexpr int kDeepestNesting = 12;
// For a whole search, so that many small sections cannot add up to an endless one.
constexpr UINTN kMostUnpackedBytes = 128 << 20;

// A file or a section.
struct Element {
  UINT8 Type;
  Bytes Whole;
  Bytes Body;
  EFI_GUID Name{};
};

// A volume that is cut short overruns the reader.
Bytes NextVolume(ByteReader& image) {
  while (image.Remaining() >= sizeof(EFI_FIRMWARE_VOLUME_HEADER)) {
    const auto header = ByteReader(image).Read<EFI_FIRMWARE_VOLUME_HEADER>();
    if (header.Signature == EFI_FVH_SIGNATURE && header.FvLength >= sizeof(header)) return image.Bytes(header.FvLength);
    image.Skip(std::min(kVolumeAlignment, image.Remaining()));
  }
  return {};
}

ByteReader FilesOf(Bytes volume) {
  ByteReader files(volume);
  files.Seek(FirstFileOffset(volume));
  return files;
}

// Takes `size` bytes from the stream, of which `header` has read the first.
std::optional<Element> TakeElement(ByteReader& stream, const ByteReader& header, UINTN size, UINT8 type) {
  const UINTN headerSize = header.Position() - stream.Position();
  if (header.Overran() || size < headerSize || size > stream.Remaining()) return std::nullopt;
  const Bytes whole = stream.Bytes(size);
  return Element{type, whole, whole.subspan(headerSize)};
}

std::optional<Element> NextFile(ByteReader& files) {
  files.Align(8);
  ByteReader reader = files;
  const auto header = reader.Read<EFI_FFS_FILE_HEADER>();
  if (header.State == kErasedState) return std::nullopt;
  const bool large = (header.Attributes & FFS_ATTRIB_LARGE_FILE) != 0;
  std::optional<Element> file = TakeElement(files, reader, large ? reader.LittleEndian64() : header.Size, header.Type);
  if (file) file->Name = header.Name;
  return file;
}

// Erased flash reads as a large section that fits nowhere.
std::optional<Element> NextSection(ByteReader& sections) {
  sections.Align(4);
  ByteReader reader = sections;
  const auto header = reader.Read<EFI_COMMON_SECTION_HEADER>();
  const UINT32 size = header.Size == EFI_SECTION_SIZE_EXTENDED ? reader.LittleEndian32() : header.Size;
  return TakeElement(sections, reader, size, header.Type);
}

// What was found lies in `outer`, unless it was unpacked from there.
std::optional<ImagePart> Inside(ImagePart outer, std::optional<ImagePart> found) {
  if (found && !found->Unpacked) found->Unpacked = std::move(outer.Unpacked);
  return found;
}

ImagePart Holding(PoolBuffer unpacked) { return {unpacked.Span(), std::move(unpacked)}; }

class Walker {
 public:
  explicit Walker(const std::function<bool()>& isTrusted) : mIsTrusted(isTrusted) {}

  // Gives the file's sections, of which a raw or a pad file has none.
  std::optional<ImagePart> FindFfsFileInImage(Bytes image, const EFI_GUID& name, int depth) {
    ByteReader volumes(image);
    for (Bytes volume; !(volume = NextVolume(volumes)).empty();) {
      ByteReader files = FilesOf(volume);
      while (const std::optional<Element> file = NextFile(files)) {
        const bool hasSections = file->Type != EFI_FV_FILETYPE_RAW && file->Type != EFI_FV_FILETYPE_FFS_PAD;
        if (file->Name == name) return ImagePart{hasSections ? file->Body : Bytes{}};
        if (auto found = FindInNestedVolume(*file, name, depth + 1)) return found;
      }
    }
    return std::nullopt;
  }

  std::optional<ImagePart> FindSection(Bytes stream, UINT8 type, int depth) {
    if (depth > kDeepestNesting || mTampered) return std::nullopt;
    ByteReader sections(stream);
    while (const std::optional<Element> section = NextSection(sections)) {
      if (section->Type == type) return ImagePart{section->Body};
      std::optional<ImagePart> inner = Unpack(*section);
      if (mTampered) return std::nullopt;
      if (!inner) continue;
      std::optional<ImagePart> found = FindSection(inner->Contents, type, depth + 1);
      // What stands beside a section that the platform has opened, and perhaps authenticated, is no substitute.
      if (found || section->Type == EFI_SECTION_GUID_DEFINED) return Inside(std::move(*inner), std::move(found));
    }
    return std::nullopt;
  }

 private:
  std::optional<ImagePart> FindInNestedVolume(const Element& file, const EFI_GUID& name, int depth) {
    if (file.Type != EFI_FV_FILETYPE_FIRMWARE_VOLUME_IMAGE) return std::nullopt;
    std::optional<ImagePart> volume = FindSection(file.Body, EFI_SECTION_FIRMWARE_VOLUME_IMAGE, depth);
    if (!volume) return std::nullopt;
    std::optional<ImagePart> found = FindFfsFileInImage(volume->Contents, name, depth);
    return Inside(std::move(*volume), std::move(found));
  }

  std::optional<ImagePart> Unpack(const Element& section) {
    if (section.Type == EFI_SECTION_GUID_DEFINED) return ExtractSection(section);
    if (section.Type == EFI_SECTION_COMPRESSION) return DecompressSection(section);
    return std::nullopt;
  }

  std::optional<ImagePart> ExtractSection(const Element& section) {
    ByteReader header(section.Body);
    const EFI_GUID definition = header.Guid();
    const UINTN dataOffset = header.LittleEndian16();
    header.Skip(sizeof(UINT16));  // attributes
    const UINTN headerSize = section.Whole.size() - header.Remaining();
    if (header.Overran() || dataOffset < headerSize || dataOffset > section.Whole.size()) return std::nullopt;

    const auto* extractor = LocateProtocol<EFI_GUIDED_SECTION_EXTRACTION_PROTOCOL>(definition);
    if (!extractor || mAllowance == 0 || !mIsTrusted()) return std::nullopt;
    void* result = nullptr;
    UINTN size = 0;
    UINT32 authentication = 0;
    if (EFI_ERROR(extractor->ExtractSection(extractor, section.Whole.data(), &result, &size, &authentication))) {
      return std::nullopt;
    }
    PoolBuffer extracted(static_cast<UINT8*>(result), size);
    mTampered = (authentication & EFI_AUTH_STATUS_TEST_FAILED) != 0;
    if (!Spend(size) || mTampered) return std::nullopt;
    return Holding(std::move(extracted));
  }

  std::optional<ImagePart> DecompressSection(const Element& section) {
    ByteReader reader(section.Body);
    const UINT32 statedSize = reader.LittleEndian32();
    const UINT8 method = reader.Byte();
    const Bytes data = reader.Rest();
    if (method == EFI_NOT_COMPRESSED) return ImagePart{data};
    return method == EFI_STANDARD_COMPRESSION ? DecompressStandard(data) : DecompressLzma(data, statedSize);
  }

  std::optional<ImagePart> DecompressStandard(Bytes data) {
    auto* decoder = LocateProtocol<EFI_DECOMPRESS_PROTOCOL>();
    UINT32 size = 0;
    UINT32 scratchSize = 0;
    if (!decoder || EFI_ERROR(decoder->GetInfo(decoder, data.data(), data.size(), &size, &scratchSize))) {
      return std::nullopt;
    }
    PoolBuffer result = Allocate(size);
    const PoolBuffer scratch = Allocate(scratchSize);
    if (!result || !scratch) return std::nullopt;
    const EFI_STATUS status =
        decoder->Decompress(decoder, data.data(), data.size(), result.data(), size, scratch.data(), scratchSize);
    return EFI_ERROR(status) ? std::nullopt : std::optional(Holding(std::move(result)));
  }

  std::optional<ImagePart> DecompressLzma(Bytes data, UINT32 statedSize) {
    PoolBuffer result = Allocate(LzmaDecodedSize(data).value_or(statedSize));
    if (!result || !LzmaDecode(data, result.Span())) return std::nullopt;
    return Holding(std::move(result));
  }

  bool Spend(UINTN size) {
    const bool affordable = size <= mAllowance;
    mAllowance -= std::min(size, mAllowance);
    return affordable;
  }

  PoolBuffer Allocate(UINTN size) {
    return size <= mAllowance && Spend(size) ? PoolBuffer::Allocate(size) : PoolBuffer{};
  }

  const std::function<bool()>& mIsTrusted;
  UINTN mAllowance = kMostUnpackedBytes;
  // A section that fails its authentication spoils the whole image, and what stands beside it too.
  bool mTampered = false;
};

}  // namespace

std::optional<ImagePart> FindSectionInFile(Bytes image, const EFI_GUID& file, UINT8 sectionType,
                                           const std::function<bool()>& isTrusted) {
  Walker walker(isTrusted);
  std::optional<ImagePart> sections = walker.FindFfsFileInImage(image, file, 0);
  if (!sections) return std::nullopt;
  std::optional<ImagePart> found = walker.FindSection(sections->Contents, sectionType, 0);
  return Inside(std::move(*sections), std::move(found));
}

bool VolumesFitImage(Bytes image) {
  ByteReader volumes(image);
  while (!NextVolume(volumes).empty()) {
  }
  return !volumes.Overran();
}
