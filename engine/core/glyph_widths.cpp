#include "engine/core/glyph_widths.h"

#include <optional>

#include "base/pool.h"
#include "engine/core/hii_strings.h"

namespace {

constexpr UINTN kNarrowGlyphPixels = 8;

// In pixels, for each character; 0 until it has been measured.
PoolBuffer gGlyphWidthCache;

std::optional<UINT8> GlyphWidth(CHAR16 character) {
  if (gGlyphWidthCache[character] != 0) return gGlyphWidthCache[character];
  EFI_IMAGE_OUTPUT* image = nullptr;
  if (EFI_ERROR(gHiiFont->GetGlyph(gHiiFont, character, nullptr, &image, nullptr))) return std::nullopt;
  if (image == nullptr) return character != u' ' ? GlyphWidth(u' ') : std::nullopt;
  gGlyphWidthCache[character] = image->Width;
  FreePool(image->Bitmap);
  FreePool(image);
  return gGlyphWidthCache[character];
}

}  // namespace

UINTN GetStringDisplayWidth(std::u16string_view text) {
  if (!gGlyphWidthCache) gGlyphWidthCache = PoolBuffer::Allocate(UINTN{1} << 16);
  if (!gGlyphWidthCache || (gHiiFont == nullptr && EFI_ERROR(HiiLocateProtocols()))) return 0;
  UINTN pixels = 0;
  for (const CHAR16 character : text) {
    const auto width = GlyphWidth(character);
    if (!width) break;
    pixels += *width;
  }
  return pixels / kNarrowGlyphPixels * kDisplayWidthPerCell;
}

void GlyphWidthCacheFree() { gGlyphWidthCache = {}; }
