#include <png.h>
#include <zlib.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <limits>
#include <optional>

#include "platform/gfx/image_decoder.h"
#include "platform/gfx/opaque_block.h"
#include "platform/runtime/library_heap.h"

namespace gfx {
namespace {

void ReadFromStream(png_structp png, png_bytep bytes, size_t count) {
  if (static_cast<Stream*>(png_get_io_ptr(png))->Read({bytes, count}) != count) png_error(png, "cut short");
}

// libpng's rows are red, green, blue and alpha bytes; putting blue first costs less here than as its own pass there.
constexpr Pixel FromRgba(Pixel rgba) { return (rgba & 0xFF00FF00) | (rgba >> 16 & 0xFF) | (rgba & 0xFF) << 16; }

constexpr Pixel PremultipliedFromRgba(Pixel rgba) {
  const Pixel pixel = FromRgba(rgba);
  return AlphaOf(pixel) == kOpaque || pixel == kTransparent ? pixel : Premultiply(pixel);
}

// Whether anything shows in a row, its longest run of opaque pixels, as columns, and whether its pixels are all alike.
struct RowExtent {
  bool Painted = false;
  OpaqueRun Opaque;
  Pixel First = kTransparent;
  bool Plain = false;
};

// Each question stops at the pixel that answers it, which in most rows comes early; only a plain row is read whole. A
// row of pixels that are opaque by their form needs no search for its opaque run.
RowExtent MeasureRow(std::span<const Pixel> row, bool opaque) {
  RowExtent extent;
  extent.First = row[0];
  extent.Plain = std::ranges::all_of(row, [first = row[0]](Pixel pixel) { return pixel == first; });
  extent.Painted =
      opaque || (extent.Plain ? row[0] != kTransparent
                              : std::ranges::any_of(row, [](Pixel pixel) { return pixel != kTransparent; }));
  const OpaqueRun whole{0, static_cast<int>(row.size())};
  if (opaque || extent.Plain) {
    extent.Opaque = opaque || AlphaOf(row[0]) == kOpaque ? whole : OpaqueRun{};
  } else {
    extent.Opaque = LongestOpaqueRun(row);
  }
  return extent;
}

// Fills the row with `pixelAt(x)`, from the left, so that a pixel may be made of bytes that lie further on in it. The
// row is measured after, in loops of their own, which cost a fraction of keeping count as each pixel is made.
template <typename PixelAt>
RowExtent FillRow(std::span<Pixel> row, PixelAt pixelAt, bool opaque = false) {
  for (int x = 0; x < static_cast<int>(row.size()); ++x) row[x] = pixelAt(x);
  return MeasureRow(row, opaque);
}

// A backdrop is often opaque but for its edges and a gap or two, and then it hides most of what lies under it. The
// largest block of rows that share their longest opaque run says where. Its clear rows above and below are left out
// of drawing.
class OpaqueBlocks {
 public:
  void Start(const Bitmap& bitmap) { *this = {}, mPainted = {0, bitmap.Height(), bitmap.Width(), 0}; }

  void Add(int y, const RowExtent& row) {
    if (y == 0) mPlain = row.First;
    if (!row.Plain || row.First != mPlain) mPlain = std::nullopt;
    if (row.Painted) mPainted.Top = std::min(mPainted.Top, y), mPainted.Bottom = y + 1;
    mOpaque.Add(y, row.Opaque);
  }

  void Apply(Bitmap& bitmap) const {
    bitmap.SetPaintedArea(mPainted);
    bitmap.SetOpaqueArea(mOpaque.Largest());
    bitmap.SetOpaque(mOpaque.Largest() == bitmap.Bounds());
    if (mPlain) bitmap.SetPlain(*mPlain);
  }

 private:
  // A panel of one colour is filled rather than copied.
  std::optional<Pixel> mPlain;
  IntRect mPainted;
  OpaqueBlockFinder mOpaque;
};

// The common files of eight bits a sample are read as they are stored, into the end of each row of the bitmap, and
// widened there in one pass: a palette's indices through a table of its pixels, and red, green and blue as opaque
// pixels. libpng's own widening and a second pass to premultiply cost about as much again.
enum class RowForm { Rgba, Palette, Rgb };

using PaletteTable = std::array<Pixel, 256>;

RowForm ChooseRowForm(png_structp png, png_infop info, PaletteTable& table) {
  const int interlace = png_get_interlace_type(png, info);
  const int colour = png_get_color_type(png, info);
  if (png_get_bit_depth(png, info) != 8 || interlace != PNG_INTERLACE_NONE) return RowForm::Rgba;
  if (colour == PNG_COLOR_TYPE_RGB && !png_get_valid(png, info, PNG_INFO_tRNS)) return RowForm::Rgb;
  png_colorp palette = nullptr;
  int colours = 0;
  if (colour != PNG_COLOR_TYPE_PALETTE || !png_get_PLTE(png, info, &palette, &colours)) return RowForm::Rgba;
  png_bytep alphas = nullptr;
  int alphaCount = 0;
  if (!png_get_tRNS(png, info, &alphas, &alphaCount, nullptr)) alphaCount = 0;
  // As libpng widens an index that the palette lacks: to opaque black.
  table.fill(Pixel{kOpaque} << 24);
  for (int i = 0; i < std::min<int>(colours, table.size()); ++i) {
    const Pixel alpha = i < alphaCount ? alphas[i] : kOpaque;
    table[i] = PremultipliedFromRgba(alpha << 24 | Pixel{palette[i].blue} << 16 | Pixel{palette[i].green} << 8 |
                                     palette[i].red);
  }
  return RowForm::Palette;
}

// `stored` lies in the row or after it, never less far on than its pixel is written.
RowExtent WidenRow(std::span<Pixel> row, const uint8_t* stored, RowForm form, const PaletteTable& table) {
  switch (form) {
    case RowForm::Palette: return FillRow(row, [&](int x) { return table[stored[x]]; });
    case RowForm::Rgb: {
      const uint8_t* rgb = stored;
      const int last = static_cast<int>(row.size()) - 1;
      // A pixel's three bytes are read as a word with the next one, which the last pixel of the row has not.
      const auto opaquePixelAt = [&](int x) {
        const uint8_t* sample = rgb + 3 * x;
        if (x == last) return Pixel{kOpaque} << 24 | Pixel{sample[0]} << 16 | Pixel{sample[1]} << 8 | sample[2];
        Pixel word = 0;
        std::memcpy(&word, sample, sizeof word);
        return Pixel{kOpaque} << 24 | __builtin_bswap32(word) >> 8;
      };
      return FillRow(row, opaquePixelAt, true);
    }
    case RowForm::Rgba: break;
  }
  return FillRow(row, [&](int x) {
    Pixel rgba = 0;
    std::memcpy(&rgba, stored + sizeof rgba * x, sizeof rgba);
    return PremultipliedFromRgba(rgba);
  });
}

size_t StoredRowBytes(RowForm form, int width) {
  switch (form) {
    case RowForm::Palette: return width;
    case RowForm::Rgb: return 3 * static_cast<size_t>(width);
    case RowForm::Rgba: break;
  }
  return width * sizeof(Pixel);
}

uint64_t WordAt(const uint8_t* bytes) {
  uint64_t word = 0;
  std::memcpy(&word, bytes, sizeof word);
  return word;
}

// Compares four words at a time, where the firmware's C library takes a byte.
bool SameBytes(const uint8_t* a, const uint8_t* b, size_t count) {
  constexpr size_t kStep = 4 * sizeof(uint64_t);
  for (; count >= kStep; count -= kStep, a += kStep, b += kStep) {
    const uint64_t differ = (WordAt(a) ^ WordAt(b)) | (WordAt(a + 8) ^ WordAt(b + 8)) |
                            (WordAt(a + 16) ^ WordAt(b + 16)) | (WordAt(a + 24) ^ WordAt(b + 24));
    if (differ != 0) return false;
  }
  return std::memcmp(a, b, count) == 0;
}

// libpng's and zlib's working blocks, in the memory lent to the decoder where they fit.
void* AllocateWorkingBlock(DecoderMemory* memory, size_t bytes) {
  void* block = memory ? memory->Allocate(bytes) : nullptr;
  return block ? block : LibraryAllocate(bytes);
}

void FreeWorkingBlock(const DecoderMemory* memory, void* block) {
  if (!memory || !memory->Holds(block)) LibraryFree(block);
}

voidpf AllocateInflateBlock(voidpf memory, uInt items, uInt size) {
  return AllocateWorkingBlock(static_cast<DecoderMemory*>(memory), static_cast<size_t>(items) * size);
}

void FreeInflateBlock(voidpf memory, voidpf block) { FreeWorkingBlock(static_cast<DecoderMemory*>(memory), block); }

constexpr size_t kSignatureBytes = 8;

uint32_t BigEndian32(const uint8_t* bytes) {
  return uint32_t{bytes[0]} << 24 | uint32_t{bytes[1]} << 16 | uint32_t{bytes[2]} << 8 | bytes[3];
}

// The rows of a file in memory whose rows have no filter, inflated from its IDAT chunks straight into the bitmap:
// libpng would inflate each into a row of its own, copy that for the next row's filter and copy it out again.
class StraightRows {
 public:
  StraightRows(std::span<const uint8_t> file, DecoderMemory* memory) : mFile(file) {
    mStream.zalloc = AllocateInflateBlock;
    mStream.zfree = FreeInflateBlock;
    mStream.opaque = memory;
    mStarted = inflateInit2(&mStream, MAX_WBITS) == Z_OK;
    // As libpng is told to: each chunk's CRC guards its bytes.
    if (mStarted) inflateValidate(&mStream, 0);
  }
  StraightRows(const StraightRows&) = delete;
  StraightRows& operator=(const StraightRows&) = delete;
  ~StraightRows() {
    if (mStarted) inflateEnd(&mStream);
  }

  // The rows with their filter bytes.
  bool ReadAll(uint8_t* to, size_t bytes) {
    return mStarted && bytes <= std::numeric_limits<uInt>::max() && Inflate(to, bytes);
  }

  // False for a row with a filter, and wherever the file is damaged: libpng then reads it all, and tells which.
  bool Read(uint8_t* row, size_t bytes) {
    uint8_t filter = PNG_FILTER_VALUE_LAST;
    return mStarted && Inflate(&filter, 1) && filter == PNG_FILTER_VALUE_NONE && Inflate(row, bytes);
  }

  // After the last row libpng reads on to the stream's end, and refuses a file whose IDAT chunks end first. Damage or
  // more data in that part only earns a warning.
  bool Finish() {
    uint8_t rest[256];
    for (int status = mEnded ? Z_STREAM_END : Z_OK; status == Z_OK;) {
      if (mStream.avail_in == 0 && !NextChunk()) return false;
      mStream.next_out = rest;
      mStream.avail_out = sizeof rest;
      status = inflate(&mStream, Z_NO_FLUSH);
    }
    return true;
  }

 private:
  bool Inflate(uint8_t* to, size_t bytes) {
    mStream.next_out = to;
    mStream.avail_out = static_cast<uInt>(bytes);
    while (mStream.avail_out != 0) {
      if (mStream.avail_in == 0 && !NextChunk()) return false;
      const int status = inflate(&mStream, Z_NO_FLUSH);
      mEnded = status == Z_STREAM_END;
      if (status != Z_OK) return mEnded && mStream.avail_out == 0;
    }
    return true;
  }

  // The IDAT chunks follow one another; what comes after them holds no pixels.
  bool NextChunk() {
    constexpr size_t kFraming = 12;
    constexpr uint8_t kIdat[] = {'I', 'D', 'A', 'T'};
    while (mFile.size() - mAt >= kFraming) {
      const uint8_t* chunk = &mFile[mAt];
      const uint32_t length = BigEndian32(chunk);
      if (length > mFile.size() - mAt - kFraming) return false;
      mAt += kFraming + length;
      const bool isIdat = std::memcmp(chunk + 4, kIdat, sizeof kIdat) == 0;
      if (!isIdat && mSeenIdat) return false;
      if (!isIdat) continue;
      mSeenIdat = true;
      if (crc32(0, chunk + 4, length + 4) != BigEndian32(chunk + 8 + length)) return false;
      mStream.next_in = const_cast<uint8_t*>(chunk + 8);  // which zlib only reads
      mStream.avail_in = length;
      return true;
    }
    return false;
  }

  std::span<const uint8_t> mFile;
  size_t mAt = kSignatureBytes;
  bool mSeenIdat = false;
  bool mEnded = false;
  z_stream mStream{};
  bool mStarted = false;
};

// False where libpng must read the rows after all; the stream that libpng reads is left where it was.
template <typename StoredAt, typename TakeRow>
bool ReadStraight(std::span<const uint8_t> file, DecoderMemory* memory, std::span<uint8_t> pixels, int height,
                  size_t storedBytes, StoredAt storedAt, TakeRow takeRow) {
  if (file.size() < kSignatureBytes) return false;
  StraightRows rows(file, memory);
  const size_t rowBytes = storedBytes + 1;
  if (rowBytes * height > pixels.size()) {
    for (int y = 0; y < height; ++y) {
      if (!rows.Read(storedAt(y), storedBytes)) return false;
      takeRow(y, storedAt(y));
    }
    return rows.Finish();
  }
  // Rows narrower than their pixels are inflated at once into the end of the bitmap and widened from there, ahead of
  // the pixels: zlib then keeps no copy of each for the window that the next one reads.
  uint8_t* first = pixels.data() + pixels.size() - rowBytes * height;
  const auto rowAt = [&](int y) { return first + rowBytes * y; };
  if (!rows.ReadAll(first, rowBytes * height)) return false;
  for (int y = 0; y < height; ++y) {
    if (*rowAt(y) != PNG_FILTER_VALUE_NONE) return false;
  }
  for (int y = 0; y < height; ++y) takeRow(y, rowAt(y) + 1);
  return rows.Finish();
}

// libpng leaves this by longjmp when the file is damaged, so nothing here may need a destructor. `above` gets a block
// for the row above as it was stored, before it was widened over, which the caller frees.
bool ReadPixels(png_structp png, png_infop info, Bitmap& bitmap, OpaqueBlocks& blocks, png_bytep& above) {
  // Each chunk's CRC guards its bytes already, and zlib's own sum of the pixels costs a third as much as inflating
  // them.
  png_set_option(png, PNG_IGNORE_ADLER32, PNG_OPTION_ON);
  png_read_info(png, info);
  PaletteTable table;
  const RowForm form = ChooseRowForm(png, info, table);
  // Rows of eight-bit red, green, blue and alpha are read as they are stored, without a pass through libpng's widening.
  const bool rgba = png_get_bit_depth(png, info) == 8 && png_get_color_type(png, info) == PNG_COLOR_TYPE_RGB_ALPHA;
  if (form == RowForm::Rgba && !rgba) {
    png_set_expand(png);
    png_set_strip_16(png);
    png_set_gray_to_rgb(png);
    png_set_filler(png, 0xFF, PNG_FILLER_AFTER);
  }
  const int passes = png_set_interlace_handling(png);
  png_read_update_info(png, info);

  const auto width = static_cast<int>(png_get_image_width(png, info));
  const auto height = static_cast<int>(png_get_image_height(png, info));
  const size_t storedBytes = StoredRowBytes(form, width);
  if (png_get_rowbytes(png, info) != storedBytes) return false;
  if (!bitmap.AllocateUnfilled(width, height)) return false;
  above = static_cast<png_bytep>(png_malloc(png, storedBytes));
  const std::span<Pixel> pixels = bitmap.Edit();
  const auto rowAt = [&](int y) { return pixels.subspan(static_cast<size_t>(y) * width, width); };
  const auto storedAt = [&](int y) {
    return reinterpret_cast<png_bytep>(rowAt(y).data()) + (width * sizeof(Pixel) - storedBytes);
  };
  // A backdrop's rows mostly repeat the one above, which is then copied rather than widened and measured again.
  RowExtent extent;
  const auto takeRow = [&](int y, const uint8_t* stored) {
    if (y > 0 && SameBytes(stored, above, storedBytes)) {
      std::memcpy(rowAt(y).data(), rowAt(y - 1).data(), width * sizeof(Pixel));
    } else {
      std::memcpy(above, stored, storedBytes);
      extent = WidenRow(rowAt(y), stored, form, table);
    }
    blocks.Add(y, extent);
  };
  const bool asStored = passes == 1 && (form != RowForm::Rgba || rgba);
  const auto* stream = static_cast<const Stream*>(png_get_io_ptr(png));
  blocks.Start(bitmap);
  if (asStored && ReadStraight(stream->InMemory(), static_cast<DecoderMemory*>(png_get_mem_ptr(png)),
                               {reinterpret_cast<uint8_t*>(pixels.data()), pixels.size_bytes()}, height, storedBytes,
                               storedAt, takeRow)) {
    return true;
  }

  blocks.Start(bitmap);
  // The passes of an interlaced file each fill in every row.
  for (int pass = 0; pass + 1 < passes; ++pass) {
    for (int y = 0; y < height; ++y) png_read_row(png, storedAt(y), nullptr);
  }
  for (int y = 0; y < height; ++y) {
    png_read_row(png, storedAt(y), nullptr);
    takeRow(y, storedAt(y));
  }
  return true;
}

bool TryReadPixels(png_structp png, png_infop info, Bitmap& bitmap, OpaqueBlocks& blocks, png_bytep& above) {
  if (setjmp(png_jmpbuf(png)) != 0) return false;
  return ReadPixels(png, info, bitmap, blocks, above);
}

png_voidp AllocatePngBlock(png_structp png, png_alloc_size_t size) {
  return AllocateWorkingBlock(static_cast<DecoderMemory*>(png_get_mem_ptr(png)), size);
}

void FreePngBlock(png_structp png, png_voidp block) {
  FreeWorkingBlock(static_cast<DecoderMemory*>(png_get_mem_ptr(png)), block);
}

class PngDecoder final : public ImageDecoder {
 public:
  ImageFormat Format() const override { return ImageFormat::Png; }

  bool Decode(Stream& stream, Bitmap& bitmap) override {
    DecoderMemory* memory = WorkingMemory();
    png_structp png = png_create_read_struct_2(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr, memory,
                                               AllocatePngBlock, FreePngBlock);
    png_infop info = png_create_info_struct(png);
    png_set_read_fn(png, &stream, ReadFromStream);
    OpaqueBlocks blocks;
    png_bytep above = nullptr;
    const bool decoded = info && stream.Rewind() && TryReadPixels(png, info, bitmap, blocks, above);
    png_free(png, above);
    png_destroy_read_struct(&png, &info, nullptr);
    if (memory) memory->Clear();
    if (decoded) blocks.Apply(bitmap);
    return decoded;
  }
};

}  // namespace

std::unique_ptr<ImageDecoder> ProbePng(Stream& stream) {
  std::array<uint8_t, 8> signature{};
  if (!stream.ReadAt(0, signature) || png_sig_cmp(signature.data(), 0, signature.size()) != 0) return nullptr;
  return std::make_unique<PngDecoder>();
}

}  // namespace gfx
