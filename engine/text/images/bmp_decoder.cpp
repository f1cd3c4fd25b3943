#include "engine/text/images/blt_image.h"

namespace {

struct [[gnu::packed]] BMP_HEADER {
  UINT16 Signature;
  UINT32 FileSize;
  UINT32 Reserved;
  UINT32 PixelOffset;
  UINT32 InfoSize;  // counted from this field; the colour table follows
  UINT32 Width;
  UINT32 Height;
  UINT16 Planes;
  UINT16 BitsPerPixel;
  UINT32 Compression;
};
static_assert(offsetof(BMP_HEADER, Compression) == 30);

constexpr UINT16 kSignature = 'B' | 'M' << 8;
constexpr UINT32 kSmallestInfoSize = 40;

bool IsSupported(const BMP_HEADER& header) {
  const UINT16 depth = header.BitsPerPixel;
  return header.Signature == kSignature && header.InfoSize >= kSmallestInfoSize && header.Compression == 0 &&
         (depth == 1 || depth == 4 || depth == 8 || depth == 24 || depth == 32);
}

// An index beyond the colour table is black.
EFI_GRAPHICS_OUTPUT_BLT_PIXEL PixelOf(Bytes row, UINTN x, UINTN depth, Bytes colorTable) {
  const UINTN bit = x * depth;
  Bytes color = row.subspan(bit / 8);
  if (depth <= 8) {
    const UINTN entry = 4 * (color[0] >> (8 - depth - bit % 8) & ((1 << depth) - 1));
    if (entry + 4 > colorTable.size()) return {};
    color = colorTable.subspan(entry);
  }
  return {color[0], color[1], color[2], 0};
}

}  // namespace

EFI_STATUS BmpDecodeToBlt(Bytes file, BltImage& image) {
  ByteReader reader(file);
  const auto header = reader.Read<BMP_HEADER>();
  if (!IsSupported(header)) return EFI_UNSUPPORTED;
  reader.Seek(offsetof(BMP_HEADER, InfoSize) + header.InfoSize);
  const Bytes colorTable = reader.Bytes(header.PixelOffset - reader.Position());
  const Bytes rows = reader.Rest();

  // The last row may lack its padding.
  const UINT64 rowSize = (UINT64{header.Width} * header.BitsPerPixel + 7) / 8;
  const UINT64 stride = AlignUp(rowSize, 4);
  if (reader.Overran() || rowSize == 0 || header.Height > (rows.size() + stride - rowSize) / stride)
    return EFI_UNSUPPORTED;

  RETURN_IF_ERROR(image.AllocateUnfilled(header.Width, header.Height));
  auto* pixel = image.Pixels.data();
  const UINTN bytesPerPixel = header.BitsPerPixel / 8;
  for (UINTN rowsBelow = header.Height; rowsBelow-- > 0;) {
    const Bytes row = rows.subspan(rowsBelow * stride, rowSize);
    if (bytesPerPixel < 3) {
      for (UINTN x = 0; x < header.Width; ++x) *pixel++ = PixelOf(row, x, header.BitsPerPixel, colorTable);
      continue;
    }
    // A logo is of 24 or 32 bits a pixel: its rows are read straight along, a word for each pixel but the last, after
    // which the file may end.
    const UINT8* color = row.data();
    for (const UINT8* const last = row.data() + row.size() - bytesPerPixel; color != last; color += bytesPerPixel) {
      constexpr UINT32 kColor = 0xFFFFFF;
      UINT32 word = 0;
      __builtin_memcpy(&word, color, sizeof(word));
      word &= kColor;
      __builtin_memcpy(pixel++, &word, sizeof(word));
    }
    *pixel++ = {color[0], color[1], color[2], 0};
  }
  return EFI_SUCCESS;
}
