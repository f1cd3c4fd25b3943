#pragma once

#include <cstddef>

#include "base/bytes.h"

// The head of a .bmp file whose rows are uncompressed, the bottom one first, each padded to four bytes.
struct [[gnu::packed]] BMP_FILE_HEADER {
  char Signature[2] = {'B', 'M'};
  UINT32 FileSize;
  UINT32 Reserved = 0;
  UINT32 PixelOffset = 54;
  UINT32 InformationSize = 40;
  UINT32 Width;
  UINT32 Height;
  UINT16 Planes = 1;
  UINT16 BitsPerPixel;
  UINT32 Compression = 0;
  UINT32 ImageSize;
  UINT32 Resolution[2] = {};
  UINT32 PaletteCounts[2] = {};

  static constexpr UINT32 RowBytes(UINT32 width, UINT16 bitsPerPixel) {
    return static_cast<UINT32>(AlignUp(width * bitsPerPixel / 8, 4));
  }
  static constexpr BMP_FILE_HEADER For(UINT32 width, UINT32 height, UINT16 bitsPerPixel) {
    const UINT32 imageSize = RowBytes(width, bitsPerPixel) * height;
    return {.FileSize = UINT32{sizeof(BMP_FILE_HEADER)} + imageSize,
            .Width = width,
            .Height = height,
            .BitsPerPixel = bitsPerPixel,
            .ImageSize = imageSize};
  }
};
static_assert(sizeof(BMP_FILE_HEADER) == 54 && offsetof(BMP_FILE_HEADER, ImageSize) == 34);
