#include <png.h>

#include <algorithm>
#include <array>

#include "platform/gfx/image_decoder.h"

namespace gfx {
namespace {

void ReadFromStream(png_structp png, png_bytep bytes, size_t count) {
  if (static_cast<Stream*>(png_get_io_ptr(png))->Read({bytes, count}) != count) png_error(png, "cut short");
}

// libpng leaves this by longjmp when the file is damaged, so nothing here may need a destructor.
bool ReadPixels(png_structp png, png_infop info, Bitmap& bitmap) {
  // Each chunk's CRC guards its bytes already, and zlib's own sum of the pixels costs a third as much as inflating
  // them.
  png_set_option(png, PNG_IGNORE_ADLER32, PNG_OPTION_ON);
  png_read_info(png, info);
  png_set_expand(png);
  png_set_strip_16(png);
  png_set_gray_to_rgb(png);
  png_set_filler(png, 0xFF, PNG_FILLER_AFTER);
  const int passes = png_set_interlace_handling(png);
  png_read_update_info(png, info);

  const auto width = static_cast<int>(png_get_image_width(png, info));
  const auto height = static_cast<int>(png_get_image_height(png, info));
  if (png_get_rowbytes(png, info) != width * sizeof(Pixel) || !bitmap.Allocate(width, height)) return false;
  for (int pass = 0; pass < passes; ++pass) {
    for (int y = 0; y < height; ++y) png_read_row(png, reinterpret_cast<png_bytep>(&bitmap.Edit()[y * width]), nullptr);
  }
  return true;
}

bool TryReadPixels(png_structp png, png_infop info, Bitmap& bitmap) {
  if (setjmp(png_jmpbuf(png)) != 0) return false;
  return ReadPixels(png, info, bitmap);
}

// libpng's rows are red, green, blue and alpha bytes; putting blue first costs less here than as its own pass there.
constexpr Pixel FromRgba(Pixel rgba) { return (rgba & 0xFF00FF00) | (rgba >> 16 & 0xFF) | (rgba & 0xFF) << 16; }

// Whether anything shows in a row, and its longest run of opaque pixels, as columns.
struct RowExtent {
  bool Painted = false;
  int OpaqueLeft = 0;
  int OpaqueRight = 0;
};

RowExtent PremultiplyRow(std::span<Pixel> row) {
  RowExtent extent;
  for (int x = 0, start = 0; x < static_cast<int>(row.size()); ++x) {
    Pixel& pixel = row[x];
    pixel = FromRgba(pixel);
    if (AlphaOf(pixel) == kOpaque) {
      if (x + 1 - start > extent.OpaqueRight - extent.OpaqueLeft) extent.OpaqueLeft = start, extent.OpaqueRight = x + 1;
    } else {
      start = x + 1;
      if (pixel != kTransparent) pixel = Premultiply(pixel);
    }
    extent.Painted |= pixel != kTransparent;
  }
  return extent;
}

// A backdrop is often opaque but for its edges and a gap or two, and then it hides most of what lies under it. The
// largest block of rows that share their longest opaque run says where. Its clear rows above and below are left out
// of drawing.
void PremultiplyPixels(Bitmap& bitmap) {
  const std::span<Pixel> pixels = bitmap.Edit();
  const auto width = static_cast<size_t>(bitmap.Width());
  IntRect painted{0, bitmap.Height(), bitmap.Width(), 0};
  IntRect largest;
  IntRect block;
  for (int y = 0; y < bitmap.Height(); ++y) {
    const RowExtent row = PremultiplyRow(pixels.subspan(y * width, width));
    if (row.Painted) painted.Top = std::min(painted.Top, y), painted.Bottom = y + 1;
    if (row.OpaqueLeft == block.Left && row.OpaqueRight == block.Right && y == block.Bottom) {
      block.Bottom = y + 1;
    } else {
      block = {row.OpaqueLeft, y, row.OpaqueRight, y + 1};
    }
    if (block.Area() > largest.Area()) largest = block;
  }
  bitmap.SetPaintedArea(painted);
  bitmap.SetOpaqueArea(largest);
  bitmap.SetOpaque(largest == bitmap.Bounds());
}

class PngDecoder final : public ImageDecoder {
 public:
  ImageFormat Format() const override { return ImageFormat::Png; }

  bool Decode(Stream& stream, Bitmap& bitmap) override {
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    png_set_read_fn(png, &stream, ReadFromStream);
    const bool decoded = info && stream.Rewind() && TryReadPixels(png, info, bitmap);
    png_destroy_read_struct(&png, &info, nullptr);
    if (decoded) PremultiplyPixels(bitmap);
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
