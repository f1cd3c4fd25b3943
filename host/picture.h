#pragma once

#include <string>
#include <vector>

#include "platform/uefi/types.h"

namespace host {

// Opaque pixels, 0xRRGGBB, row by row.
struct Picture {
  UINT32 At(UINTN x, UINTN y) const { return Pixels.at(y * Width + x); }
  void SavePng(const std::string& path) const;

  friend bool operator==(const Picture&, const Picture&) = default;

  UINT32 Width = 0;
  UINT32 Height = 0;
  std::vector<UINT32> Pixels;
};

}  // namespace host
