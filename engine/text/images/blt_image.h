#pragma once

#include "base/byte_reader.h"
#include "base/pool.h"
#include "platform/uefi/graphics.h"

// A picture ready for the graphics output: packed rows, top to bottom.
struct BltImage {
  PoolArray<EFI_GRAPHICS_OUTPUT_BLT_PIXEL> Pixels;
  UINT32 Width = 0;
  UINT32 Height = 0;

  // Replaces the picture by a black one. EFI_UNSUPPORTED for no pixels, or 2^30 and more; EFI_OUT_OF_RESOURCES.
  EFI_STATUS Allocate(UINT32 width, UINT32 height);
  // The same, but the pixels hold whatever the memory held: for one who writes every pixel.
  EFI_STATUS AllocateUnfilled(UINT32 width, UINT32 height);
};

// The decoders answer EFI_UNSUPPORTED for a file that is damaged or of another kind, or EFI_OUT_OF_RESOURCES. They
// change `image` only when they succeed.

// Uncompressed and bottom-up, of 1, 4, 8, 24 or 32 bits a pixel.
EFI_STATUS BmpDecodeToBlt(Bytes file, BltImage& image);
// Baseline and in colour, sampled 4:4:4 or 4:2:0.
EFI_STATUS JpegDecodeToBlt(Bytes file, BltImage& image);

// Fills `destination`, allocated by the caller at the size it wants.
void ImageScaleBilinear(const BltImage& source, BltImage& destination);
