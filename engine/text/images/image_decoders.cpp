#include "engine/text/images/image_decoders.h"

#include <algorithm>

#include "engine/text/images/blt_image.h"
#include "engine/text/images/jpeg_file.h"

namespace {

// Lends one of the engine's decoders to the graphics kit.
class BltImageDecoder : public gfx::ImageDecoder {
 public:
  bool Decode(gfx::Stream& stream, gfx::Bitmap& bitmap) final {
    const PoolBuffer file = PoolBuffer::Allocate(stream.Length());
    BltImage image;
    if (!file || !stream.ReadAt(0, file) || EFI_ERROR(DecodeToBlt(file, image))) return false;
    if (!bitmap.Allocate(static_cast<int>(image.Width), static_cast<int>(image.Height))) return false;
    std::ranges::transform(image.Pixels, bitmap.Edit().begin(), [](const EFI_GRAPHICS_OUTPUT_BLT_PIXEL& pixel) {
      return gfx::Argb(255, pixel.Red, pixel.Green, pixel.Blue);
    });
    bitmap.SetOpaque(true);
    return true;
  }

 private:
  virtual EFI_STATUS DecodeToBlt(Bytes file, BltImage& image) const = 0;
};

class CBmpImageDecoder final : public BltImageDecoder {
  gfx::ImageFormat Format() const override { return gfx::ImageFormat::Bmp; }
  EFI_STATUS DecodeToBlt(Bytes file, BltImage& image) const override { return BmpDecodeToBlt(file, image); }
};

// The interface's pictures are plain JFIF files without restart intervals.
class CJpegImageDecoder final : public BltImageDecoder {
  gfx::ImageFormat Format() const override { return gfx::ImageFormat::Jpeg; }
  EFI_STATUS DecodeToBlt(Bytes file, BltImage& image) const override {
    const auto jpeg = JpegParseMarkers(file);
    return jpeg && jpeg->IsJfif && jpeg->RestartInterval == 0 ? JpegDecodeToBlt(file, image) : EFI_UNSUPPORTED;
  }
};

std::unique_ptr<gfx::ImageDecoder> ProbeJpeg(gfx::Stream& stream) {
  constexpr std::array<UINT8, 3> kSignature = {0xFF, 0xD8, 0xFF};
  std::array<UINT8, 3> start{};
  return stream.ReadAt(0, start) && start == kSignature ? std::make_unique<CJpegImageDecoder>() : nullptr;
}

}  // namespace

std::unique_ptr<gfx::ImageDecoder> ImageDecoderFactory(gfx::Stream& stream) {
  constexpr gfx::DecoderProbe kProbes[] = {ProbeJpeg, gfx::ProbePng};
  auto decoder = gfx::ChooseDecoder(stream, kProbes);
  return decoder ? std::move(decoder) : std::make_unique<CBmpImageDecoder>();
}

std::optional<gfx::Bitmap> DecodeImage(gfx::Stream& stream, gfx::DecoderMemory* memory) {
  gfx::Bitmap bitmap;
  const std::unique_ptr<gfx::ImageDecoder> decoder = ImageDecoderFactory(stream);
  if (memory) decoder->WorkIn(*memory);
  if (!decoder->Decode(stream, bitmap)) return std::nullopt;
  return bitmap;
}

std::optional<gfx::Bitmap> DecodeImage(std::span<const uint8_t> file, gfx::DecoderMemory* memory) {
  gfx::MemoryStream stream(file);
  return DecodeImage(stream, memory);
}
