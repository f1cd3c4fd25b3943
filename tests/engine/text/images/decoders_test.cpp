#include <gmock/gmock.h>
#include <zlib.h>

#include "engine/text/images/blt_image.h"
#include "engine/text/images/image_decoders.h"
#include "tests/support/folders.h"
#include "tests/support/machine.h"
#include "tests/support/shell.h"

namespace {

using File = std::vector<UINT8>;

constexpr UINT32 kWidth = 37;
constexpr UINT32 kHeight = 21;
// Our colour conversion is a little off the usual one in strong reds.
constexpr int kJpegTolerance = 6;

File Sample(const std::string& name) { return ReadBinaryFile(SourcePath("tests/engine/text/images/samples/" + name)); }

template <typename T>
File Patched(File file, size_t offset, T value) {
  CopyBytes(MutableBytes(file).subspan(offset), BytesOf(value));
  return file;
}

size_t FindMarker(const File& jpeg, UINT8 marker, size_t from = 0) {
  const File wanted{0xFF, marker};
  return std::search(jpeg.begin() + from, jpeg.end(), wanted.begin(), wanted.end()) - jpeg.begin();
}

// Between pixels of blue, green, red and one more byte, and the red, green and blue that end a .ppm file.
int LargestDifference(Bytes pixels, const std::string& reference) {
  const File file = Sample(reference);
  const Bytes rgb = Bytes(file).last(kWidth * kHeight * 3);
  if (pixels.size() != kWidth * kHeight * 4) return 256;
  int largest = 0;
  for (size_t i = 0; i < rgb.size(); ++i) largest = std::max(largest, std::abs(rgb[i] - pixels[i / 3 * 4 + 2 - i % 3]));
  return largest;
}

class Decoders : public testing::Test {
 protected:
  Machine mMachine;
  BltImage mImage;
};

TEST_F(Decoders, AgreeWithOtherPeoplesEncoders) {
  const std::tuple<std::string, const char*, int> cases[] = {
      {"depth1.bmp", "depth1.ppm", 0},        {"depth4.bmp", "depth4.ppm", 0},
      {"depth8.bmp", "depth8.ppm", 0},        {"colors.bmp", "colors.ppm", 0},
      {"1x1.jpg", "1x1.ppm", kJpegTolerance}, {"2x2.jpg", "2x2.ppm", kJpegTolerance},
      {"depth4.png", "depth4.ppm", 0},        {"depth8.png", "depth8.ppm", 0},
      {"colors.png", "colors.ppm", 0},        {"colors-deep-interlaced.png", "colors.ppm", 0},
  };
  for (const auto& [name, reference, tolerance] : cases) {
    SCOPED_TRACE(name);
    const auto bitmap = DecodeImage(Sample(name));
    ASSERT_TRUE(bitmap);
    EXPECT_EQ(bitmap->Width(), kWidth);
    EXPECT_TRUE(bitmap->IsOpaque());
    EXPECT_LE(LargestDifference(ElementBytes(bitmap->Pixels()), reference), tolerance);
  }
}

TEST_F(Decoders, ATranslucentPngIsPremultiplied) {
  const auto bitmap = DecodeImage(Sample("translucent-grey.png"));
  ASSERT_TRUE(bitmap);
  EXPECT_FALSE(bitmap->IsOpaque());
  EXPECT_EQ(bitmap->Row(0)[0], gfx::Premultiply(0x33808080));
}

// The compositor leaves out what lies under that block, so a pixel of it that is not opaque would show a hole. The
// translucent rows below it are premultiplied, whether their colours come from a palette or not.
TEST_F(Decoders, APngKnowsItsLargestOpaqueBlockAndWhereItIsClear) {
  constexpr UINT8 kTranslucent = 89;
  for (const char* name : {"framed.png", "framed-palette.png"}) {
    SCOPED_TRACE(name);
    const auto bitmap = DecodeImage(Sample(name));
    ASSERT_TRUE(bitmap);
    EXPECT_FALSE(bitmap->IsOpaque());
    EXPECT_EQ(bitmap->OpaqueArea(), (gfx::IntRect{0, 20, 150, 140}));
    EXPECT_EQ(bitmap->PaintedArea(), (gfx::IntRect{0, 20, 200, 160}));
    for (int y = 0; y < bitmap->Height(); ++y) {
      for (int x = 0; x < bitmap->Width(); ++x) {
        const gfx::Pixel pixel = bitmap->Row(y)[x];
        ASSERT_EQ(gfx::AlphaOf(pixel) == gfx::kOpaque, y >= 20 && y < 140 && (x < 150 || x >= 156));
        if (y < 140) continue;
        ASSERT_EQ(gfx::AlphaOf(pixel), kTranslucent);
        for (const int shift : {0, 8, 16}) ASSERT_LE(pixel >> shift & 0xFF, kTranslucent);
      }
    }
  }
}

// Drawing a picture of one colour fills its area, so one pixel of another colour, however late, must spoil that.
TEST_F(Decoders, APngOfOneColourKnowsIt) {
  const auto plain = DecodeImage(Sample("plain.png"));
  ASSERT_TRUE(plain);
  EXPECT_EQ(plain->Plain(), 0xFF15181C);
  for (const char* name : {"plain-but-one.png", "colors.png", "framed-palette.png"}) {
    const auto other = DecodeImage(Sample(name));
    ASSERT_TRUE(other) << name;
    EXPECT_FALSE(other->Plain()) << name;
  }
}

void AppendChunk(File& png, const char* kind, const File& body) {
  const auto bigEndian = [&png](UINT32 value) {
    for (const int shift : {24, 16, 8, 0}) png.push_back(static_cast<UINT8>(value >> shift));
  };
  bigEndian(body.size());
  File typed(kind, kind + 4);
  typed.insert(typed.end(), body.begin(), body.end());
  png.insert(png.end(), typed.begin(), typed.end());
  bigEndian(crc32(0, typed.data(), typed.size()));
}

// A PNG of eight bits a sample whose rows are stored without a filter, as the build's pictures are, but not packed.
File PngOf(UINT8 colourType, UINT32 width, const std::vector<File>& rows, const File& palette = {},
           const File& alphas = {}, const File& filters = {}) {
  File png{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  const UINT32 height = rows.size();
  AppendChunk(png, "IHDR",
              {static_cast<UINT8>(width >> 24), static_cast<UINT8>(width >> 16), static_cast<UINT8>(width >> 8),
               static_cast<UINT8>(width), 0, 0, 0, static_cast<UINT8>(height), 8, colourType, 0, 0, 0});
  if (!palette.empty()) AppendChunk(png, "PLTE", palette);
  if (!alphas.empty()) AppendChunk(png, "tRNS", alphas);
  File stored;
  for (size_t y = 0; y < rows.size(); ++y) {
    stored.push_back(filters.empty() ? 0 : filters[y]);
    stored.insert(stored.end(), rows[y].begin(), rows[y].end());
  }
  // A zlib stream of one block, stored as it is.
  const auto length = static_cast<UINT16>(stored.size());
  File packed{0x78,
              0x01,
              1,
              static_cast<UINT8>(length),
              static_cast<UINT8>(length >> 8),
              static_cast<UINT8>(~length),
              static_cast<UINT8>(~length >> 8)};
  packed.insert(packed.end(), stored.begin(), stored.end());
  const uLong sum = adler32(1, stored.data(), stored.size());
  for (const int shift : {24, 16, 8, 0}) packed.push_back(static_cast<UINT8>(sum >> shift));
  AppendChunk(png, "IDAT", packed);
  AppendChunk(png, "IEND", {});
  return png;
}

// Rows that repeat the one above are copied rather than widened again, so a row that differs only in its last pixel,
// in any form of stored row, must still be told apart; and the opaque block must be that of the rows it lies in.
TEST_F(Decoders, RowsThatRepeatTheOneAboveAreToldApartByTheirLastPixel) {
  constexpr gfx::Pixel kInk = 0xFF102030;
  constexpr gfx::Pixel kLast = 0xFF102031;
  // Two rows ending clear, three whose last pixel is opaque and one more that ends clear.
  const std::vector<std::vector<gfx::Pixel>> expected{{kInk, kInk, kInk, kInk, 0},     {kInk, kInk, kInk, kInk, 0},
                                                      {kInk, kInk, kInk, kInk, kLast}, {kInk, kInk, kInk, kInk, kLast},
                                                      {kInk, kInk, kInk, kInk, kLast}, {kInk, kInk, kInk, kInk, 0}};
  const auto storedRows = [&](const std::function<File(gfx::Pixel)>& sample) {
    std::vector<File> rows;
    for (const auto& pixels : expected) {
      File& row = rows.emplace_back();
      for (const gfx::Pixel pixel : pixels) {
        const File bytes = sample(pixel);
        row.insert(row.end(), bytes.begin(), bytes.end());
      }
    }
    return rows;
  };
  const auto rgba = [](gfx::Pixel pixel) {
    return File{gfx::RedOf(pixel), gfx::GreenOf(pixel), gfx::BlueOf(pixel), gfx::AlphaOf(pixel)};
  };
  const auto index = [](gfx::Pixel pixel) { return File{static_cast<UINT8>(pixel == kInk ? 0 : pixel ? 1 : 2)}; };
  const std::pair<const char*, File> pngs[] = {
      {"red, green, blue and alpha", PngOf(6, 5, storedRows(rgba))},
      {"palette", PngOf(3, 5, storedRows(index), {0x10, 0x20, 0x30, 0x10, 0x20, 0x31, 0, 0, 0}, {0xFF, 0xFF, 0})},
  };
  for (const auto& [form, png] : pngs) {
    SCOPED_TRACE(form);
    const auto bitmap = DecodeImage(png);
    ASSERT_TRUE(bitmap);
    for (int y = 0; y < bitmap->Height(); ++y) {
      EXPECT_THAT(std::vector(bitmap->Row(y), bitmap->Row(y) + bitmap->Width()), testing::ElementsAreArray(expected[y]))
          << "row " << y;
    }
    EXPECT_EQ(bitmap->OpaqueArea(), (gfx::IntRect{0, 2, 5, 5}));
  }

  // Opaque rows of three bytes a pixel.
  const auto opaque = [](gfx::Pixel pixel) { return pixel ? pixel : gfx::kBlack; };
  const auto rgb = [&](gfx::Pixel pixel) {
    return File{gfx::RedOf(opaque(pixel)), gfx::GreenOf(opaque(pixel)), gfx::BlueOf(opaque(pixel))};
  };
  const auto bitmap = DecodeImage(PngOf(2, 5, storedRows(rgb)));
  ASSERT_TRUE(bitmap);
  for (int y = 0; y < bitmap->Height(); ++y) {
    for (int x = 0; x < bitmap->Width(); ++x) EXPECT_EQ(bitmap->Row(y)[x], opaque(expected[y][x])) << x << ", " << y;
  }
}

// Rows stored without a filter, as the build's are, are inflated from a file in memory without libpng, which must still
// read whatever else a file holds as it would: a filter further down, IDAT chunks that split the stream, damage. Rows
// of red, green, blue and alpha are inflated one by one, narrower rows all at once.
TEST_F(Decoders, RowsStoredWithoutAFilterAreReadAsLibpngReadsThem) {
  const std::vector<File> rows{File(12, 0x40), File(12, 0x80), File(12, 0), File(12, 0xC0)};
  File palette;
  for (int colour = 0; colour < 256; ++colour) palette.insert(palette.end(), 3, static_cast<UINT8>(colour));
  const auto pngOf = [&](bool indexed, const std::vector<File>& stored, const File& filters = {}) {
    return indexed ? PngOf(3, 12, stored, palette, {}, filters) : PngOf(6, 3, stored, {}, {}, filters);
  };
  for (const bool indexed : {false, true}) {
    SCOPED_TRACE(indexed ? "palette" : "red, green, blue and alpha");
    const File plain = pngOf(indexed, rows);
    const size_t idat =
        std::search(plain.begin(), plain.end(), std::begin("IDAT"), std::end("IDAT") - 1) - plain.begin();
    const File packed(plain.begin() + idat + 4, plain.end() - 16);
    File split(plain.begin(), plain.begin() + idat - 4);
    AppendChunk(split, "IDAT", File(packed.begin(), packed.begin() + 20));
    AppendChunk(split, "IDAT", File(packed.begin() + 20, packed.end()));
    AppendChunk(split, "IEND", {});
    // Every row is there, but the stream lacks its end, which libpng looks for.
    File unended(plain.begin(), plain.begin() + idat - 4);
    AppendChunk(unended, "IDAT", File(packed.begin(), packed.end() - 4));
    AppendChunk(unended, "IEND", {});

    const auto asPlain = DecodeImage(plain);
    const auto thirdRowRepeated = DecodeImage(pngOf(indexed, {rows[0], rows[1], rows[1], rows[3]}));
    ASSERT_TRUE(asPlain && thirdRowRepeated);
    // Filter 2 adds the row above to each byte, here to zeros.
    const std::tuple<const char*, File, const gfx::Bitmap&> alike[] = {
        {"a filter in the third row", pngOf(indexed, rows, {0, 0, 2, 0}), *thirdRowRepeated},
        {"two IDAT chunks", split, *asPlain},
    };
    for (const auto& [what, file, expected] : alike) {
      const auto bitmap = DecodeImage(file);
      ASSERT_TRUE(bitmap) << what;
      EXPECT_TRUE(std::ranges::equal(bitmap->Pixels(), expected.Pixels())) << what;
    }

    EXPECT_FALSE(DecodeImage(Patched(plain, idat + 12, UINT8{0x41}))) << "a pixel that its chunk's CRC does not match";
    EXPECT_FALSE(DecodeImage(unended)) << "a stream without its end";
    for (size_t length = 0; length < split.size() - 12; ++length) {
      EXPECT_FALSE(DecodeImage(File(split.begin(), split.begin() + length))) << "cut at " << length;
    }
  }
}

// The firmware takes longer to free the blocks that libpng and zlib work in than to decode a small picture in them.
TEST_F(Decoders, WorkInLentMemoryAndTakeFromThePoolOnlyWhatDoesNotFit) {
  const File small = Sample("framed.png");
  // Its rows and the inflate window are more than the lent memory holds.
  const File wide = PngOf(6, 5000, std::vector<File>(3, File(5000 * 4, 0x80)));
  gfx::DecoderMemory memory;
  for (const File& file : {small, wide}) {
    const auto alone = DecodeImage(file);
    ASSERT_TRUE(alone);
    const UINTN blocks = mMachine.Pool().BlocksInUse();
    for (int round = 0; round < 2; ++round) {
      const auto lent = DecodeImage(file, &memory);
      ASSERT_TRUE(lent);
      EXPECT_TRUE(std::ranges::equal(lent->Pixels(), alone->Pixels()));
    }
    // The lent memory keeps its one block.
    EXPECT_LE(mMachine.Pool().BlocksInUse(), blocks + 1);
  }
  // Once it is there, the pool is asked for nothing but the bitmap.
  host::Fault& allocations = mMachine.Pool().Allocations();
  allocations.Arm(EFI_OUT_OF_RESOURCES, 1);
  EXPECT_TRUE(DecodeImage(small, &memory));
  allocations.Arm(EFI_OUT_OF_RESOURCES, 1);
  EXPECT_FALSE(DecodeImage(small));
}

TEST_F(Decoders, OnlyTheEngineTakesRestartIntervalsAndFilesWithoutJfif) {
  for (const File& file : {Sample("2x2-restarts.jpg"), Patched(Sample("2x2.jpg"), 6, 'X')}) {
    ASSERT_EQ(JpegDecodeToBlt(file, mImage), EFI_SUCCESS);
    EXPECT_LE(LargestDifference(ElementBytes(mImage.Pixels), "2x2.ppm"), kJpegTolerance);
    gfx::MemoryStream stream(file);
    EXPECT_EQ(ImageDecoderFactory(stream)->Format(), gfx::ImageFormat::Jpeg);
    EXPECT_FALSE(DecodeImage(stream));
  }
}

// Makes one segment of those of a kind that follow each other.
File MergeSegments(File file, UINT8 marker) {
  const size_t first = FindMarker(file, marker);
  const auto lengthAt = [&](size_t at) { return size_t{file[at + 2]} << 8 | file[at + 3]; };
  for (size_t next = first + 2 + lengthAt(first); file[next] == 0xFF && file[next + 1] == marker;) {
    const size_t length = lengthAt(first) + lengthAt(next) - 2;
    file.erase(file.begin() + next, file.begin() + next + 4);
    file[first + 2] = length >> 8;
    file[first + 3] = length & 0xFF;
    next = first + 2 + length;
  }
  return file;
}

TEST_F(Decoders, JpegTablesMayShareASegment) {
  const File file = MergeSegments(MergeSegments(Sample("1x1.jpg"), 0xDB), 0xC4);
  for (const UINT8 marker : {0xDB, 0xC4})
    ASSERT_EQ(FindMarker(file, marker, FindMarker(file, marker) + 2), file.size());
  ASSERT_EQ(JpegDecodeToBlt(file, mImage), EFI_SUCCESS);
  EXPECT_LE(LargestDifference(ElementBytes(mImage.Pixels), "1x1.ppm"), kJpegTolerance);
}

TEST_F(Decoders, TheBmpColorTableFollowsALongerHeader) {
  File file = Sample("depth8.bmp");
  file.insert(file.begin() + 54, 84, 0xEE);
  file = Patched(Patched(file, 14, UINT32{124}), 10, ReadAt<UINT32>(file, 10) + 84);
  ASSERT_EQ(BmpDecodeToBlt(file, mImage), EFI_SUCCESS);
  EXPECT_EQ(LargestDifference(ElementBytes(mImage.Pixels), "depth8.ppm"), 0);
}

TEST_F(Decoders, TheFourthByteOfA32BitBmpIsNoAlpha) {
  File file = Patched(Patched(Patched(Sample("colors.bmp"), 18, UINT32{2}), 22, UINT32{1}), 28, UINT16{32});
  file = Patched(file, 54, UINT64{0x00445566'7F112233});
  const auto bitmap = DecodeImage(file);
  ASSERT_TRUE(bitmap);
  EXPECT_THAT(std::vector(bitmap->Pixels().begin(), bitmap->Pixels().end()),
              testing::ElementsAre(0xFF112233, 0xFF445566));
}

TEST_F(Decoders, RefuseOtherKindsAndImpossibleSizes) {
  const File bmp = Sample("colors.bmp");
  const std::pair<const char*, File> bitmaps[] = {
      {"compressed", Patched(bmp, 30, UINT32{1})},     {"16 bits", Patched(bmp, 28, UINT16{16})},
      {"top-down", Patched(bmp, 22, INT32{-21})},      {"no width", Patched(bmp, 18, UINT32{0})},
      {"no height", Patched(bmp, 22, UINT32{0})},      {"vast", Patched(bmp, 18, ~UINT64{0})},
      {"rows in header", Patched(bmp, 10, UINT32{9})}, {"rows past end", Patched(bmp, 10, ~UINT32{0})},
  };
  for (const auto& [what, file] : bitmaps) EXPECT_EQ(BmpDecodeToBlt(file, mImage), EFI_UNSUPPORTED) << what;

  const File jpeg = Sample("1x1.jpg");
  const size_t size = FindMarker(jpeg, 0xC0) + 5;
  // The first table is DC 0, with one code of 2 bits and five of 3; the second is AC 0.
  const size_t tables = FindMarker(jpeg, 0xC4) + 4;
  const size_t secondTable = FindMarker(jpeg, 0xC4, tables) + 4;
  const std::pair<const char*, File> jpegs[] = {
      {"more codes than their lengths have", Patched(jpeg, tables + 2, std::array<UINT8, 2>{4, 2})},
      {"a third kind of code table", Patched(jpeg, secondTable, UINT8{0x20})},
      {"progressive", Sample("progressive.jpg")},
      {"4:2:2", Sample("2x1.jpg")},
      {"grey", Sample("grey.jpg")},
      {"no height", Patched(jpeg, size, UINT16{0})},
      {"vast", Patched(jpeg, size, UINT32{0x7F7F7F7F})},
      {"more rows than data", Patched(jpeg, size + 1, UINT8{40})},
  };
  for (const auto& [what, file] : jpegs) EXPECT_EQ(JpegDecodeToBlt(file, mImage), EFI_UNSUPPORTED) << what;
  EXPECT_FALSE(mImage.Pixels);
}

TEST_F(Decoders, RefuseEveryFileThatIsCutShort) {
  // What follows the pixels: a row's padding, the end marker, the last chunk.
  const std::pair<const char*, size_t> cases[] = {{"depth4.bmp", 1}, {"2x2.jpg", 2}, {"depth4.png", 12}};
  for (const auto& [name, trailer] : cases) {
    const File whole = Sample(name);
    for (size_t length = 0; length < whole.size() - trailer; ++length) {
      ASSERT_FALSE(DecodeImage(File(whole.begin(), whole.begin() + length))) << name << " cut at " << length;
    }
  }
}

TEST_F(Decoders, FailCleanlyWhereverMemoryRunsOut) {
  host::Fault& allocations = mMachine.Pool().Allocations();
  const UINTN blocks = mMachine.Pool().BlocksInUse();
  for (const char* name : {"depth4.bmp", "2x2.jpg", "depth4.png"}) {
    UINTN granted = 0;
    for (bool decoded = false; !decoded && granted < 99; ++granted) {
      allocations.Arm(EFI_OUT_OF_RESOURCES, granted);
      decoded = DecodeImage(Sample(name)).has_value();
      EXPECT_NE(decoded, allocations.Struck()) << name;
      EXPECT_EQ(mMachine.Pool().BlocksInUse(), blocks) << name;
    }
    EXPECT_GT(granted, 3);
  }
}

TEST_F(Decoders, ScalingBlendsNeighboursAndRepeatsTheEdges) {
  BltImage scaled;
  ASSERT_EQ(mImage.Allocate(2, 2), EFI_SUCCESS);
  ASSERT_EQ(scaled.Allocate(4, 4), EFI_SUCCESS);
  mImage.Pixels[1].Green = 100;
  mImage.Pixels[2].Green = 200;
  mImage.Pixels[3].Green = 41;
  ImageScaleBilinear(mImage, scaled);
  std::vector<int> greens;
  for (const auto& pixel : scaled.Pixels) greens.push_back(pixel.Green);
  EXPECT_EQ(greens, (std::vector{0, 50, 100, 100, 100, 85, 70, 70, 200, 120, 41, 41, 200, 120, 41, 41}));
}

}  // namespace
