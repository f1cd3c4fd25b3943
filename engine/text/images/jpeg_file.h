#pragma once

#include <array>
#include <optional>

#include "base/byte_reader.h"

// What the markers of a baseline colour JPEG say. It points into the file.
struct JpegFile {
  static constexpr UINTN kBlockSide = 8;
  static constexpr UINTN kBlockSize = kBlockSide * kBlockSide;
  static constexpr UINTN kLongestCode = 16;

  struct HuffmanTable {
    Bytes CodeCounts;  // for each length from 1 to kLongestCode
    Bytes Symbols;
  };

  struct Component {
    Bytes Quantization;  // kBlockSize values in zig-zag order
    HuffmanTable Dc;
    HuffmanTable Ac;
  };

  UINT16 Width = 0;
  UINT16 Height = 0;
  // How many luminance blocks lie along each side of one chrominance block: 1 or 2.
  UINTN Sampling = 0;
  UINT16 RestartInterval = 0;
  bool IsJfif = false;
  std::array<Component, 3> Components;  // Y, Cb, Cr
  Bytes Scan;
};

// Nothing for a file that is damaged or of another kind.
std::optional<JpegFile> JpegParseMarkers(Bytes file);
