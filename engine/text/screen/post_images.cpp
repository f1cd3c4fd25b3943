#include "engine/text/screen/post_images.h"

#include <algorithm>
#include <limits>

#include "engine/text/images/blt_image.h"

bool gLogoScaleMode = true;
UINTN gLogoScreenWidth;
UINTN gLogoScreenHeight;

namespace {

bool gLogoTracking;
std::optional<ScreenRect> gLogoBounds;

struct Point {
  INTN X;
  INTN Y;
};

// The share of the screen that a scaled logo may fill.
constexpr UINTN LogoShare(UINTN length) { return length * 4 / 10; }

// A small logo looks centred when its middle is at the golden section of the height.
constexpr INTN GoldenTop(UINTN screenHeight, UINTN height) {
  return static_cast<INTN>(screenHeight * 382 / 1000) - static_cast<INTN>(height / 2);
}

// Another driver's badge may stand at any distance from an edge. One beyond the range lies off the screen all the same.
INTN Inwards(INTN spare, INTN distance) {
  INTN position = 0;
  if (!__builtin_sub_overflow(spare, distance, &position)) return position;
  return distance < 0 ? std::numeric_limits<INTN>::max() : std::numeric_limits<INTN>::min();
}

Point Place(IMAGE_ALIGN alignment, Resolution screen, Resolution image, INTN x, INTN y) {
  const auto spareX = static_cast<INTN>(screen.Width - image.Width);
  const auto spareY = static_cast<INTN>(screen.Height - image.Height);
  const bool small = image.Width <= LogoShare(screen.Width) && image.Height <= LogoShare(screen.Height);
  switch (alignment) {
    case IMAGE_ALIGN_TOP: return {spareX / 2, y};
    case IMAGE_ALIGN_TOP_RIGHT: return {Inwards(spareX, x), y};
    case IMAGE_ALIGN_RIGHT: return {Inwards(spareX, x), spareY / 2};
    case IMAGE_ALIGN_BOTTOM_RIGHT: return {Inwards(spareX, x), Inwards(spareY, y)};
    case IMAGE_ALIGN_BOTTOM: return {spareX / 2, Inwards(spareY, y)};
    case IMAGE_ALIGN_BOTTOM_LEFT: return {x, Inwards(spareY, y)};
    case IMAGE_ALIGN_LEFT: return {x, spareY / 2};
    case IMAGE_ALIGN_CENTER: return {spareX / 2, small ? GoldenTop(screen.Height, image.Height) : spareY / 2};
    default: return {x, y};
  }
}

void LogoBoundsTrack(const ScreenRect& rect) {
  const ScreenRect box = gLogoBounds.value_or(rect);
  const UINTN left = std::min(box.X, rect.X);
  const UINTN top = std::min(box.Y, rect.Y);
  gLogoBounds = ScreenRect{left, top, std::max(box.X + box.Width, rect.X + rect.Width) - left,
                           std::max(box.Y + box.Height, rect.Y + rect.Height) - top};
}

EFI_STATUS Decode(Bytes file, BltImage& image) {
  if (file.size() < 2) return EFI_UNSUPPORTED;
  if (file[0] == 'B' && file[1] == 'M') return BmpDecodeToBlt(file, image);
  if (file[0] == 0xFF && file[1] == 0xD8) return JpegDecodeToBlt(file, image);
  return EFI_UNSUPPORTED;
}

// Without the memory for it, the picture stays as it is. A logo made for the screen needs no scaling: at a step of one
// pixel the bilinear scale gives back each pixel as it was, and the copy would cost more than the rest of the logo.
void ScaleAsLogo(BltImage& image, Resolution screen) {
  Resolution size{LogoShare(screen.Width), LogoShare(screen.Height)};
  if (size.Height * image.Width >= size.Width * image.Height) {
    size.Height = LogoShare(image.Height * screen.Width) / image.Width;
  } else {
    size.Width = LogoShare(image.Width * screen.Height) / image.Height;
  }
  if (size == Resolution{image.Width, image.Height}) return;
  BltImage scaled;
  if (EFI_ERROR(scaled.Allocate(static_cast<UINT32>(size.Width), static_cast<UINT32>(size.Height)))) return;
  ImageScaleBilinear(image, scaled);
  image = std::move(scaled);
}

bool Exceeds(const BltImage& image, Resolution screen) {
  return image.Width > screen.Width || image.Height > screen.Height;
}

}  // namespace

void LogoTrackingStart() {
  gLogoTracking = true;
  gLogoBounds.reset();
}

void LogoTrackingStop() { gLogoTracking = false; }

ScreenRect LogoBounds() { return gLogoBounds.value_or(ScreenRect{}); }

EFI_STATUS PostDrawImage(Bytes file, IMAGE_ALIGN alignment, INTN x, INTN y, bool allowModeChange,
                         Resolution* imageSize) {
  if (imageSize) *imageSize = {};
  GopLocate();
  if (!GopGetResolution()) return EFI_UNSUPPORTED;
  BltImage image;
  RETURN_IF_ERROR(Decode(file, image));
  if (imageSize) *imageSize = {image.Width, image.Height};

  if (allowModeChange && !gLogoScaleMode && Exceeds(image, *GopGetResolution())) {
    GopSetClosestMode(image.Width, image.Height);
  }
  const Resolution screen = GopGetResolution().value_or(Resolution{});
  gLogoScreenWidth = screen.Width;
  gLogoScreenHeight = screen.Height;

  if (gLogoTracking && gLogoScaleMode) {
    ScaleAsLogo(image, screen);
    if (alignment == IMAGE_ALIGN_TOP) y = GoldenTop(screen.Height, image.Height);
  } else if (Exceeds(image, screen)) {
    return EFI_SUCCESS;
  }
  PostBlitAligned(image.Pixels.data(), alignment, image.Width, image.Height, x, y, image.Width);
  return EFI_SUCCESS;
}

void PostBlitAligned(const EFI_GRAPHICS_OUTPUT_BLT_PIXEL* pixels, IMAGE_ALIGN alignment, UINTN width, UINTN height,
                     INTN x, INTN y, UINTN stride) {
  const Resolution screen = GopGetResolution().value_or(Resolution{});
  const Point corner = Place(alignment, screen, {width, height}, x, y);
  const UINTN skipX = corner.X < 0 ? 0 - static_cast<UINTN>(corner.X) : 0;
  const UINTN skipY = corner.Y < 0 ? 0 - static_cast<UINTN>(corner.Y) : 0;
  ScreenRect rect{static_cast<UINTN>(corner.X) + skipX, static_cast<UINTN>(corner.Y) + skipY};
  if (skipX >= width || skipY >= height || rect.X >= screen.Width || rect.Y >= screen.Height) return;
  rect.Width = std::min(width - skipX, screen.Width - rect.X);
  rect.Height = std::min(height - skipY, screen.Height - rect.Y);
  GopWriteRect(pixels, skipX, skipY, rect, stride);
  if (gLogoTracking) LogoBoundsTrack(rect);
}
