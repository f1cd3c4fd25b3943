/*
 * Measures and draws text for EFI_HII_FONT_PROTOCOL with glyphs computed from character codes.
 * StringToImage has BreakRows divide the text into rows, then draws these one character at a time
 * with DrawGlyph; GetGlyph draws a single character into an image of its own. GlyphWidth serves
 * both measuring and drawing, so the two agree on where a character ends. New images and row
 * arrays come from the pool and pass to the caller.
 */
#include "host/hii/font.h"

#include <algorithm>
#include <string_view>
#include <vector>

#include "base/pool.h"

namespace host {
namespace {

using Pixel = EFI_GRAPHICS_OUTPUT_BLT_PIXEL;

constexpr UINT16 kNarrowWidth = 8;
constexpr UINT16 kGlyphHeight = 19;
constexpr UINTN kBaseline = 15;
// Grey on black, for callers that pass no style.
constexpr EFI_FONT_DISPLAY_INFO kSystemStyle = {{0x98, 0x98, 0x98, 0}, {}, 0, 0, kGlyphHeight, {}};

// The size of the image that text is drawn on when the caller brings none.
constexpr UINT16 kOwnImageWidth = 800;
constexpr UINT16 kOwnImageHeight = 600;

// 0 for a character that the font lacks.
UINT16 GlyphWidth(CHAR16 c) {
  const auto within = [c](CHAR16 first, CHAR16 last) { return c >= first && c <= last; };
  // Line breaks are below the space, so they count as lacking and take up no width in a row.
  if (c < u' ' || within(0x7F, 0x9F) || within(0xD800, 0xF8FF) || c >= 0xFFF0) return 0;
  return within(0x2E80, 0xD7AF) || within(0xF900, 0xFAFF) || within(0xFF01, 0xFF60) ? 2 * kNarrowWidth : kNarrowWidth;
}

// Clips at the right and bottom edges, so a glyph may begin inside the image and end outside it. A
// character without a glyph has width 0 and draws nothing.
void DrawGlyph(const EFI_IMAGE_OUTPUT& image, UINTN left, UINTN top, CHAR16 c, const EFI_FONT_DISPLAY_INFO* given) {
  const EFI_FONT_DISPLAY_INFO& style = given != nullptr ? *given : kSystemStyle;
  const UINTN width = GlyphWidth(c);
  for (UINTN y = 0; y < kGlyphHeight && top + y < image.Height; ++y) {
    for (UINTN x = 0; x < width && left + x < image.Width; ++x) {
      // The first and last columns stay blank, which keeps neighbours apart. The body covers rows
      // 3 to 15 of the 19.
      const bool inBody = c != u' ' && x > 0 && x < width - 1 && y >= kBaseline - 12 && y <= kBaseline;
      // Column 1 is a solid stem. The other columns show the code's bits from the baseline up, two
      // rows to a bit: rows 15 and 14 show bit 0, rows 13 and 12 bit 1, and row 3 shows bit 6.
      const bool inked = inBody && (x == 1 || (c >> (kBaseline - y) / 2 & 1) != 0);
      image.Bitmap[(top + y) * image.Width + left + x] = inked ? style.ForegroundColor : style.BackgroundColor;
    }
  }
}

// The two blocks are given up by their owners only when both exist; if either is lacking, the
// result is null.
EFI_IMAGE_OUTPUT* NewImage(UINT16 width, UINT16 height) {
  auto image = PoolArray<EFI_IMAGE_OUTPUT>::Allocate(1);
  auto bitmap = PoolArray<Pixel>::Allocate(UINTN{width} * height);
  if (!image || !bitmap) return nullptr;
  image[0] = {width, height, bitmap.Release()};
  return image.Release();
}

EFI_STATUS EFIAPI GetGlyph(EFI_HII_FONT_PROTOCOL*, CHAR16 c, const EFI_FONT_DISPLAY_INFO* style,
                           EFI_IMAGE_OUTPUT** image, UINTN* baseline) {
  // The glyph gets a new image, so a pointer that already leads to one is refused and not
  // overwritten.
  if (image == nullptr || *image != nullptr) return EFI_INVALID_PARAMETER;
  if (GlyphWidth(c) == 0) return EFI_WARN_UNKNOWN_GLYPH;
  *image = NewImage(GlyphWidth(c), kGlyphHeight);
  if (*image == nullptr) return EFI_OUT_OF_RESOURCES;
  DrawGlyph(**image, 0, 0, c, style);
  if (baseline != nullptr) *baseline = kBaseline;
  return EFI_SUCCESS;
}

// EndIndex is inclusive and takes in the newline that ends a row. Empty text has no rows, and a
// newline at the very end opens no further row.
std::vector<EFI_HII_ROW_INFO> BreakRows(std::u16string_view text, UINTN room, bool wrap) {
  std::vector<EFI_HII_ROW_INFO> rows;
  bool startRow = true;
  for (UINTN i = 0; i < text.size(); ++i) {
    const UINTN width = GlyphWidth(text[i]);
    // The test of startRow comes first because there is no last row yet at the first character.
    // With wrapping and room for 20 pixels, "ABC" breaks before C, as 16 + 8 > 20.
    if (startRow || (wrap && rows.back().LineWidth + width > room)) rows.push_back({i, i, kGlyphHeight, 0, kBaseline});
    rows.back().EndIndex = i;
    // Without wrapping a row keeps the characters that don't fit, but its width stops at the room.
    // As the width never exceeds the room, a newline of width 0 stays on a full row.
    rows.back().LineWidth = std::min(rows.back().LineWidth + width, room);
    startRow = text[i] == u'\n';
  }
  return rows;
}

EFI_STATUS EFIAPI StringToImage(EFI_HII_FONT_PROTOCOL*, UINT32 flags, const CHAR16* text,
                                const EFI_FONT_DISPLAY_INFO* style, EFI_IMAGE_OUTPUT** image, UINTN left, UINTN top,
                                EFI_HII_ROW_INFO** rowsOut, UINTN* rowCount, UINTN*) {
  if (text == nullptr || image == nullptr) return EFI_INVALID_PARAMETER;
  const UINTN width = *image != nullptr ? (*image)->Width : kOwnImageWidth;
  const UINTN height = *image != nullptr ? (*image)->Height : kOwnImageHeight;
  // The subtractions below are unsigned and rely on this check.
  if (left >= width || top >= height) return EFI_INVALID_PARAMETER;

  auto rows = PoolArray<EFI_HII_ROW_INFO>::CopyOf(BreakRows(text, width - left, flags & EFI_HII_OUT_FLAG_WRAP));
  if (rows && *image == nullptr) *image = NewImage(kOwnImageWidth, kOwnImageHeight);
  if (!rows || *image == nullptr) return EFI_OUT_OF_RESOURCES;
  // Rounds up, so a row that fits only in part is kept and DrawGlyph clips it: 40 pixels give (40
  // + 18) / 19 = 3 rows.
  rows.Truncate((height - top + kGlyphHeight - 1) / kGlyphHeight);

  for (const EFI_HII_ROW_INFO& row : rows) {
    // The step adds the width of the character just drawn, and only then moves on to the next.
    for (UINTN i = row.StartIndex, x = left; i <= row.EndIndex; x += GlyphWidth(text[i++])) {
      DrawGlyph(**image, x, top, text[i], style);
    }
    top += kGlyphHeight;
  }
  if (rowCount != nullptr) *rowCount = rows.size();
  if (rowsOut != nullptr) *rowsOut = rows.Release();
  return EFI_SUCCESS;
}

}  // namespace

EFI_HII_FONT_PROTOCOL FontProtocol() { return {StringToImage, nullptr, GetGlyph, nullptr}; }

}  // namespace host
