#include <png.h>

#include <array>

#include "platform/gfx/image_decoder.h"

namespace gfx {
namespace {

void ReadFromStream(png_structp png, png_bytep bytes, size_t count) {
  if (static_cast<Stream*>(png_get_io_ptr(png))->Read({bytes, count}) != count) png_error(png, "cut short");
}

// libpng leaves this by longjmp when the file is damaged, so nothing here may need a destructor.
bool ReadPixels(png_structp png, png_infop info, Bitmap& bitmap) {
  png_read_info(png, info);
  png_set_expand(png);
  png_set_strip_16(png);
  png_set_gray_to_rgb(png);
  png_set_bgr(png);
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

void PremultiplyPixels(Bitmap& bitmap) {
  bool opaque = true;
  for (Pixel& pixel : bitmap.Edit()) {
    if (AlphaOf(pixel) == kOpaque) continue;
    opaque = false;
    if (pixel != kTransparent) pixel = Premultiply(pixel);
  }
  bitmap.SetOpaque(opaque);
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
