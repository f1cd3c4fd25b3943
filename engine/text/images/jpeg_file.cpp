#include "engine/text/images/jpeg_file.h"

#include <numeric>

namespace {

enum Marker : UINT8 {
  kBaselineFrame = 0xC0,
  kHuffmanTables = 0xC4,
  kStartOfImage = 0xD8,
  kStartOfScan = 0xDA,
  kQuantizationTables = 0xDB,
  kRestartInterval = 0xDD,
  kFirstApplication = 0xE0,
  kMarkerPrefix = 0xFF,
};

constexpr UINT8 kOneByOne = 0x11;
constexpr UINT8 kTwoByTwo = 0x22;
constexpr UINT8 kSampleBits = 8;

// A baseline file has two tables of each kind. The frame and the scan pick among them.
class MarkerParser {
 public:
  std::optional<JpegFile> Parse(ByteReader file) {
    if (file.Byte() != kMarkerPrefix || file.Byte() != kStartOfImage) return std::nullopt;
    while (file.Byte() == kMarkerPrefix) {
      UINT8 marker = file.Byte();
      while (marker == kMarkerPrefix) marker = file.Byte();
      ByteReader segment(file.Bytes(file.BigEndian16() - sizeof(UINT16)));
      if (file.Overran() || !ReadSegment(marker, segment) || segment.Overran()) break;
      if (marker == kStartOfScan) {
        mFile.Scan = file.Rest();
        return mFile;
      }
    }
    return std::nullopt;
  }

 private:
  static constexpr UINTN kTables = 2;

  bool ReadSegment(UINT8 marker, ByteReader& segment) {
    switch (marker) {
      case kBaselineFrame: return ReadFrame(segment);
      case kHuffmanTables: return ReadHuffmanTables(segment);
      case kQuantizationTables: return ReadQuantizationTables(segment);
      case kRestartInterval: mFile.RestartInterval = segment.BigEndian16(); return true;
      case kStartOfScan: return ReadScanHeader(segment);
      case kFirstApplication: mFile.IsJfif |= ByteReader(segment).AsciiText() == "JFIF"; return true;
      default: return marker > kFirstApplication;
    }
  }

  bool ReadFrame(ByteReader& frame) {
    if (frame.Byte() != kSampleBits) return false;
    mFile.Height = frame.BigEndian16();
    mFile.Width = frame.BigEndian16();
    if (frame.Byte() != mFile.Components.size()) return false;
    for (UINTN i = 0; i < mFile.Components.size(); ++i) {
      frame.Skip(1);
      const UINT8 sampling = frame.Byte();
      if (sampling != kOneByOne && (sampling != kTwoByTwo || i != 0)) return false;
      if (i == 0) mFile.Sampling = sampling >> 4;
      mQuantizationChoice[i] = frame.Byte();
    }
    return true;
  }

  bool ReadQuantizationTables(ByteReader& tables) {
    while (!tables.AtEnd()) {
      const UINT8 id = tables.Byte();
      const bool sixteenBits = id >> 4 != 0;
      if (sixteenBits) return false;
      const Bytes values = tables.Bytes(JpegFile::kBlockSize);
      if (id < kTables) mQuantization[id] = values;
    }
    return true;
  }

  bool ReadHuffmanTables(ByteReader& tables) {
    while (!tables.AtEnd()) {
      const UINT8 id = tables.Byte();
      const UINTN kind = id >> 4;
      const Bytes counts = tables.Bytes(JpegFile::kLongestCode);
      const Bytes symbols = tables.Bytes(std::accumulate(counts.begin(), counts.end(), UINTN{0}));
      if (kind > 1 || !FitsItsLengths(counts)) return false;
      if (const UINTN number = id & 0xF; number < kTables) (kind == 1 ? mAc : mDc)[number] = {counts, symbols};
    }
    return true;
  }

  // Each length has twice the codes of the one before, less those that the shorter codes begin. More would make one
  // code stand for two symbols.
  static bool FitsItsLengths(Bytes counts) {
    UINT32 unused = 1;
    for (const UINT8 count : counts) {
      unused *= 2;
      if (count > unused) return false;
      unused -= count;
    }
    return true;
  }

  bool ReadScanHeader(ByteReader& scan) {
    if (mFile.Sampling == 0 || scan.Byte() != mFile.Components.size() || !HasAllTables()) return false;
    for (UINTN i = 0; i < mFile.Components.size(); ++i) {
      scan.Skip(1);
      const UINTN choice = scan.Byte();
      const UINTN dc = choice >> 4;
      const UINTN ac = choice & 0xF;
      if (dc >= kTables || ac >= kTables || mQuantizationChoice[i] >= kTables) return false;
      mFile.Components[i] = {mQuantization[mQuantizationChoice[i]], mDc[dc], mAc[ac]};
    }
    return true;
  }

  bool HasAllTables() const {
    for (UINTN i = 0; i < kTables; ++i) {
      if (mQuantization[i].empty() || mDc[i].CodeCounts.empty() || mAc[i].CodeCounts.empty()) return false;
    }
    return true;
  }

  JpegFile mFile;
  std::array<UINT8, 3> mQuantizationChoice{};
  std::array<Bytes, kTables> mQuantization;
  std::array<JpegFile::HuffmanTable, kTables> mDc;
  std::array<JpegFile::HuffmanTable, kTables> mAc;
};

}  // namespace

std::optional<JpegFile> JpegParseMarkers(Bytes file) { return MarkerParser().Parse(ByteReader(file)); }
