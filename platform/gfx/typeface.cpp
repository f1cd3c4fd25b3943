#include "platform/gfx/typeface.h"

#include <array>

#include "platform/gfx/freetype_library.h"

namespace gfx {
namespace {

constexpr int kMaxSize = 512;
constexpr size_t kCacheBuckets = 1024;
constexpr size_t kCacheBudget = 2 << 20;

Mask ShapeOf(const FT_GlyphSlotRec& slot) {
  const FT_Bitmap& image = slot.bitmap;
  Mask shape(IntRect::FromSize(slot.bitmap_left, -slot.bitmap_top, static_cast<int>(image.width),
                               static_cast<int>(image.rows)));
  const IntRect area = shape.Area();
  for (int y = 0; y < area.Height(); ++y) {
    std::copy_n(image.buffer + ptrdiff_t{y} * image.pitch, area.Width(), shape.At(area.Left, area.Top + y));
  }
  return shape;
}

class FreeTypeFace final : public Typeface {
 public:
  explicit FreeTypeFace(std::unique_ptr<Stream> stream) : mStream(std::move(stream)) {}
  ~FreeTypeFace() override { FT_Done_Face(mFace); }

  bool Open() {
    const auto file = WholeFile();
    return !file.empty() &&
           FT_New_Memory_Face(FreeTypeLibrary(), file.data(), static_cast<FT_Long>(file.size()), 0, &mFace) == 0 &&
           FT_IS_SCALABLE(mFace);
  }

  FontMetrics Metrics(int size) const override {
    const float scale = static_cast<float>(size) / mFace->units_per_EM;
    const auto downward = [scale](FT_Pos units) { return -scale * static_cast<float>(units); };
    return {downward(mFace->bbox.yMax), downward(mFace->ascender), downward(mFace->descender),
            downward(mFace->bbox.yMin)};
  }

  const Glyph& GlyphOf(char32_t character, int size) override {
    size = std::clamp(size, 1, kMaxSize);
    auto& bucket = mCache[(character + size * 131) % kCacheBuckets];
    for (const CachedGlyph* entry = bucket.get(); entry; entry = entry->Next.get()) {
      if (entry->Character == character && entry->Size == size) return entry->Image;
    }
    if (mCachedBytes > kCacheBudget) PurgeGlyphCache();
    bucket = std::make_unique<CachedGlyph>(character, size, Render(character, size), std::move(bucket));
    const IntRect area = bucket->Image.Shape.Area();
    mCachedBytes += sizeof(CachedGlyph) + static_cast<size_t>(area.Width()) * area.Height();
    return bucket->Image;
  }

  void PurgeGlyphCache() override {
    mCache = {};
    mCachedBytes = 0;
  }

 private:
  struct CachedGlyph {
    CachedGlyph(char32_t character, int size, Glyph image, std::unique_ptr<CachedGlyph> next)
        : Character(character), Size(size), Image(std::move(image)), Next(std::move(next)) {}

    char32_t Character;
    int Size;
    Glyph Image;
    std::unique_ptr<CachedGlyph> Next;
  };

  // Empty when it cannot be read.
  std::span<const uint8_t> WholeFile() {
    if (!mStream->InMemory().empty()) return mStream->InMemory();
    mCopy = AllocateBuffer<uint8_t>(mStream->Length());
    const std::span copy(mCopy.get(), mCopy ? mStream->Length() : 0);
    return mStream->ReadAt(0, copy) ? copy : copy.first(0);
  }

  // FreeType's advances are in 1/64 pixel.
  static constexpr int32_t kFromFreeTypeUnits = kAdvanceUnitsPerPixel / 64;

  Glyph Render(char32_t character, int size) {
    // A change of size runs the font's hinting program again.
    if (mFace->size->metrics.y_ppem != size && FT_Set_Pixel_Sizes(mFace, 0, size) != 0) return {};
    if (FT_Load_Char(mFace, character, FT_LOAD_RENDER) != 0) return {};
    const FT_GlyphSlotRec& slot = *mFace->glyph;
    return {static_cast<int32_t>(slot.advance.x * kFromFreeTypeUnits), static_cast<int8_t>(slot.lsb_delta),
            static_cast<int8_t>(slot.rsb_delta), ShapeOf(slot)};
  }

  std::unique_ptr<Stream> mStream;
  Buffer<uint8_t> mCopy;
  FT_Face mFace = nullptr;
  std::array<std::unique_ptr<CachedGlyph>, kCacheBuckets> mCache;
  size_t mCachedBytes = 0;
};

}  // namespace

std::unique_ptr<Typeface> TypefaceCreateFromStream(std::unique_ptr<Stream> stream) {
  if (!stream) return nullptr;
  auto face = std::make_unique<FreeTypeFace>(std::move(stream));
  return face->Open() ? std::move(face) : nullptr;
}

}  // namespace gfx
