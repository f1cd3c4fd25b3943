#include "gui/toolkit/image_cache.h"

#include <vector>

#include "base/firmware_files.h"
#include "base/protocols.h"
#include "engine/text/images/image_decoders.h"
#include "gui/toolkit/files/port_file.h"
#include "platform/runtime/hash_table.h"
#include "platform/uefi/image_resource.h"

namespace {

// The ids that the image store serves as the frames of an animation.
struct FrameRange {
  UINT16 FirstId;
  UINT16 LastId;
  UINT16 IdOfFrame0;
};
constexpr FrameRange kFrameRanges[] = {{2384, 2414, 2385}, {2415, 2444, 2415}};
constexpr UINT16 kFrameCount = 28;

class ImageTable {
 public:
  ImageTable() = default;
  ImageTable(const ImageTable&) = delete;
  ImageTable& operator=(const ImageTable&) = delete;
  ~ImageTable() { HASH_CLEAR(hh, mIndex); }

  gfx::Bitmap* Find(Bytes key) const {
    Entry* entry = nullptr;
    HASH_FIND(hh, mIndex, key.data(), key.size(), entry);
    return entry ? &entry->Image : nullptr;
  }

  // A picture that is replaced keeps its address, which views hold.
  const gfx::Bitmap& Store(Bytes key, gfx::Bitmap image) {
    if (gfx::Bitmap* known = Find(key)) return *known = std::move(image);
    Entry* entry = mEntries.emplace_back(new Entry{{key.begin(), key.end()}, std::move(image), {}}).get();
    HASH_ADD_KEYPTR(hh, mIndex, entry->Key.data(), entry->Key.size(), entry);
    return entry->Image;
  }

 private:
  struct Entry {
    std::vector<UINT8> Key;
    gfx::Bitmap Image;
    UT_hash_handle hh;
  };

  std::vector<std::unique_ptr<Entry>> mEntries;
  Entry* mIndex = nullptr;
};

struct ImageCache {
  ImageTable ByPath;
  ImageTable ById;
  ImageTable ByGuid;
  std::optional<gfx::Bitmap> Placeholder;
  // Pictures are decoded one after another, and the decoder's working memory is kept from one to the next.
  gfx::DecoderMemory Decoding;
};

ImageCache& GetImageCache() {
  static ImageCache cache;
  return cache;
}

// It stands in for every picture that fails, for the driver's life, so a stick must not be able to supply it.
const gfx::Bitmap& Placeholder() {
  std::optional<gfx::Bitmap>& placeholder = GetImageCache().Placeholder;
  if (!placeholder) {
    const std::unique_ptr<PortFile> file = PortFileOpenOnOwnVolume("\\invalid.png");
    placeholder = file ? DecodeImage(*file, &GetImageCache().Decoding).value_or(gfx::Bitmap()) : gfx::Bitmap();
  }
  return *placeholder;
}

template <typename Decode>
const gfx::Bitmap& Load(ImageTable& table, Bytes key, Decode decode) {
  if (const gfx::Bitmap* known = table.Find(key)) return *known;
  std::optional<gfx::Bitmap> image = decode();
  return image ? table.Store(key, std::move(*image)) : Placeholder();
}

EFI_STATUS FetchImage(const IMAGE_RESOURCE_PROTOCOL& store, const EFI_GUID& package, UINT16 id, const void*& data,
                      UINTN& size) {
  for (const FrameRange& range : kFrameRanges) {
    if (id < range.FirstId || id > range.LastId) continue;
    return store.GetFrame(&package, id, kFrameCount, static_cast<UINT16>(id - range.IdOfFrame0), &data, &size);
  }
  return store.GetImage(&package, id, &data, &size);
}

}  // namespace

const gfx::Bitmap& ImageCacheLoadFile(std::string_view path) {
  return Load(GetImageCache().ByPath, ElementBytes(path), [path] { return DecodeImageFile(path); });
}

const gfx::Bitmap& ImageCacheLoadById(const EFI_GUID& package, UINT16 id) {
  if (id == 0) return Load(GetImageCache().ByGuid, BytesOf(package), [&] { return DecodeImageFromFv(package); });
  return Load(GetImageCache().ById, BytesOf(id), [&] { return DecodeImageFromImageProtocol(package, id); });
}

const gfx::Bitmap& ImageCacheLoadPixels(std::span<const UINT32> pixels, int width, int height, const EFI_GUID& key) {
  gfx::Bitmap image;
  if (pixels.empty() || !image.Allocate(width, height)) return Placeholder();
  const std::span<gfx::Pixel> target = image.Edit();
  std::ranges::transform(pixels.first(std::min(pixels.size(), target.size())), target.begin(), gfx::Premultiply);
  return GetImageCache().ByGuid.Store(BytesOf(key), std::move(image));
}

std::optional<gfx::Bitmap> DecodeImageFile(std::string_view path) {
  const std::unique_ptr<PortFile> file = PortFileOpen(path);
  return file ? DecodeImage(*file, &GetImageCache().Decoding) : std::nullopt;
}

std::optional<gfx::Bitmap> DecodeImageFromFv(const EFI_GUID& file) {
  PoolBuffer section;
  if (EFI_ERROR(ReadFirmwareFileRawSection(file, section))) return std::nullopt;
  return DecodeImage(section.Span(), &GetImageCache().Decoding);
}

std::optional<gfx::Bitmap> DecodeImageFromImageProtocol(const EFI_GUID& package, UINT16 id) {
  const auto* store = LocateProtocol<IMAGE_RESOURCE_PROTOCOL>();
  const void* data = nullptr;
  UINTN size = 0;
  if (!store || EFI_ERROR(FetchImage(*store, package, id, data, size)) || !data) return std::nullopt;
  return DecodeImage(Bytes(static_cast<const UINT8*>(data), size), &GetImageCache().Decoding);
}
