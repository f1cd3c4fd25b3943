#include <algorithm>

#include "engine/text/images/blt_image.h"
#include "engine/text/images/jpeg_file.h"

namespace {

constexpr UINTN kSide = JpegFile::kBlockSide;
constexpr int kFractionBits = 14;
// Carried through the transform, so that its truncated products don't add up to a visible error.
constexpr int kGuardBits = 6;

using Block = std::array<INT64, JpegFile::kBlockSize>;

// Where in a block each coefficient of the file belongs.
constexpr UINT8 gJpegZigZag[JpegFile::kBlockSize] = {
    0,  1,  8,  16, 9,  2,  3,  10, 17, 24, 32, 25, 18, 11, 4,  5,  12, 19, 26, 33, 40, 48,
    41, 34, 27, 20, 13, 6,  7,  14, 21, 28, 35, 42, 49, 56, 57, 50, 43, 36, 29, 22, 15, 23,
    30, 37, 44, 51, 58, 59, 52, 45, 38, 31, 39, 46, 53, 60, 61, 54, 47, 55, 62, 63,
};

// Reads the coded values of a scan. Once it has failed, they mean nothing.
class ScanReader {
 public:
  explicit ScanReader(Bytes scan) : mBytes(scan) {}

  bool Failed() const { return mFailed || mBytes.Overran(); }

  // Codes of one length are consecutive, and those of the next length go on from twice the last.
  UINT8 Symbol(const JpegFile::HuffmanTable& table) {
    UINTN offset = 0;
    UINTN firstSymbol = 0;
    for (const UINT8 count : table.CodeCounts) {
      offset = offset * 2 + Bit();
      if (offset < count) return table.Symbols[firstSymbol + offset];
      offset -= count;
      firstSymbol += count;
    }
    mFailed = true;
    return 0;
  }

  // The lower half of the range stands for the negative values.
  int SignedValue(int bitCount) {
    int value = 0;
    for (int i = 0; i < bitCount; ++i) value = value * 2 + Bit();
    return value * 2 < 1 << bitCount ? value - (1 << bitCount) + 1 : value;
  }

  void PassRestartMarker() {
    mBitsLeft = 0;
    UINT8 marker = mBytes.Byte();
    mFailed |= marker != 0xFF;
    while (marker == 0xFF) marker = mBytes.Byte();
    mFailed |= (marker & 0xF8) != 0xD0;
  }

 private:
  int Bit() {
    if (mBitsLeft == 0) {
      mByte = mBytes.Byte();
      // Anything but a stuffed zero is a marker, and so the data ends too soon.
      if (mByte == 0xFF && mBytes.Byte() != 0) mFailed = true;
      mBitsLeft = 8;
    }
    return mByte >> --mBitsLeft & 1;
  }

  ByteReader mBytes;
  UINT8 mByte = 0;
  int mBitsLeft = 0;
  bool mFailed = false;
};

constexpr INT64 Times(INT64 value, INT64 factor) { return value * factor >> kFractionBits; }

constexpr INT64 kCosQuarterPi = 11585;

// Both transforms split into even and odd terms; the factors are 1 / (2 cos(angle)).
std::array<INT64, 4> Idct4(INT64 a, INT64 b, INT64 c, INT64 d) {
  const INT64 even = Times(c, kCosQuarterPi);
  const INT64 odd = Times(b + d, kCosQuarterPi);
  const INT64 outer = Times(b + odd, 8867);
  const INT64 inner = Times(b - odd, 21407);
  return {a + even + outer, a - even + inner, a - even - inner, a + even - outer};
}

void Idct8(INT64* values, UINTN stride) {
  constexpr INT64 kOddFactors[] = {8352, 9852, 14745, 41990};
  const auto at = [=](UINTN i) -> INT64& { return values[i * stride]; };
  const auto even = Idct4(Times(at(0), kCosQuarterPi), at(2), at(4), at(6));
  const auto odd = Idct4(at(1), at(1) + at(3), at(3) + at(5), at(5) + at(7));
  for (UINTN i = 0; i < kSide / 2; ++i) {
    const INT64 term = Times(odd[i], kOddFactors[i]);
    at(i) = (even[i] + term) >> 1;
    at(kSide - 1 - i) = (even[i] - term) >> 1;
  }
}

// Gives samples from -128 to 127.
void JpegIdct8x8(Block& block) {
  for (UINTN row = 0; row < kSide; ++row) Idct8(&block[row * kSide], 1);
  for (UINTN column = 0; column < kSide; ++column) Idct8(&block[column], kSide);
  for (INT64& sample : block) sample = std::clamp<INT64>((sample + (1 << (kGuardBits - 1))) >> kGuardBits, -128, 127);
}

EFI_GRAPHICS_OUTPUT_BLT_PIXEL JpegYCbCrToRgb(INT64 y, INT64 cb, INT64 cr) {
  const auto channel = [y](INT64 difference) {
    return static_cast<UINT8>(std::clamp<INT64>(y + (difference >> kFractionBits), 0, 255));
  };
  return {channel((5638 * cb >> 3) + 28190 * cb), channel(-5638 * cb - 11700 * cr), channel(23400 * cr), 0};
}

class ScanDecoder {
 public:
  ScanDecoder(const JpegFile& file, BltImage& image) : mFile(file), mImage(image), mReader(file.Scan) {}

  bool JpegDecodeScan() {
    const UINTN side = kSide * mFile.Sampling;
    UINTN decoded = 0;
    for (UINTN top = 0; top < mFile.Height; top += side) {
      for (UINTN left = 0; left < mFile.Width; left += side, ++decoded) {
        if (mFile.RestartInterval != 0 && decoded != 0 && decoded % mFile.RestartInterval == 0) {
          mReader.PassRestartMarker();
          mPredictors = {};
        }
        JpegDecodeMcu(left, top);
        if (mReader.Failed()) return false;
      }
    }
    return true;
  }

 private:
  enum Channel { kY, kCb, kCr };

  void JpegDecodeBlock(Channel channel, Block& block) {
    const JpegFile::Component& component = mFile.Components[channel];
    const auto store = [&](UINTN position, INT64 value) {
      block[gJpegZigZag[position]] = value * component.Quantization[position] << kGuardBits;
    };
    block = {};
    INT16& predictor = mPredictors[channel];
    predictor = static_cast<INT16>(predictor + mReader.SignedValue(mReader.Symbol(component.Dc) & 0xF));
    store(0, predictor);
    for (UINTN position = 1; position < block.size(); ++position) {
      const UINT8 symbol = mReader.Symbol(component.Ac);
      const int value = mReader.SignedValue(symbol & 0xF);
      position += symbol >> 4;
      if (symbol == 0 || position >= block.size()) break;
      store(position, value);
    }
    JpegIdct8x8(block);
  }

  void JpegDecodeMcu(UINTN left, UINTN top) {
    const UINTN sampling = mFile.Sampling;
    for (UINTN i = 0; i < sampling * sampling; ++i) JpegDecodeBlock(kY, mLuminance[i]);
    JpegDecodeBlock(kCb, mCb);
    JpegDecodeBlock(kCr, mCr);

    const UINTN width = std::min(kSide * sampling, mFile.Width - left);
    const UINTN height = std::min(kSide * sampling, mFile.Height - top);
    for (UINTN y = 0; y < height; ++y) {
      auto* row = &mImage.Pixels[(top + y) * mFile.Width + left];
      for (UINTN x = 0; x < width; ++x) {
        const INT64 luminance = mLuminance[y / kSide * sampling + x / kSide][y % kSide * kSide + x % kSide];
        const UINTN shared = (y >> (sampling - 1)) * kSide + (x >> (sampling - 1));
        row[x] = JpegYCbCrToRgb(luminance + 128, mCb[shared], mCr[shared]);
      }
    }
  }

  const JpegFile& mFile;
  BltImage& mImage;
  ScanReader mReader;
  std::array<INT16, 3> mPredictors{};
  std::array<Block, 4> mLuminance{};
  Block mCb{};
  Block mCr{};
};

// A block takes two bits at the least. Checking that first keeps a tiny file from claiming gigabytes.
bool ScanCanFillImage(const JpegFile& file) {
  return UINT64{file.Width} * file.Height / JpegFile::kBlockSize / 4 <= file.Scan.size();
}

}  // namespace

EFI_STATUS JpegDecodeToBlt(Bytes file, BltImage& image) {
  const auto jpeg = JpegParseMarkers(file);
  if (!jpeg || !ScanCanFillImage(*jpeg)) return EFI_UNSUPPORTED;
  BltImage decoded;
  RETURN_IF_ERROR(decoded.Allocate(jpeg->Width, jpeg->Height));
  if (!ScanDecoder(*jpeg, decoded).JpegDecodeScan()) return EFI_UNSUPPORTED;
  image = std::move(decoded);
  return EFI_SUCCESS;
}
