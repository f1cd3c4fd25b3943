#pragma once

#include <cstdlib>

#include "engine/text/images/blt_image.h"
#include "tests/support/machine.h"

// A decoder gives a whole picture that can be scaled, or none.
inline void CheckBltDecoder(EFI_STATUS (*decode)(Bytes, BltImage&), Bytes file) {
  static Machine machine;
  BltImage image;
  BltImage scaled;
  if (EFI_ERROR(decode(file, image)) != image.Pixels.empty()) std::abort();
  if (image.Pixels.size() != UINT64{image.Width} * image.Height || EFI_ERROR(scaled.Allocate(7, 5))) std::abort();
  ImageScaleBilinear(image, scaled);
}
