/*
 * Packs four small SVG drawings with tools/build-images and checks the result against what
 * rsvg-convert renders. The test writes the drawings and a listing into a temporary folder, runs
 * the tool, and splits the package into PNG files again with ReadPackage. Both sides go through
 * DecodeImage, so pixels are compared and not file bytes. Images and drawings are matched by
 * position, so the package has to keep the order of the listing.
 */
#include <gmock/gmock.h>

#include "base/byte_reader.h"
#include "engine/text/images/image_decoders.h"
#include "tests/support/folders.h"
#include "tests/support/machine.h"
#include "tests/support/shell.h"

namespace {

using File = std::vector<UINT8>;

struct Drawing {
  const char* Name;
  const char* Svg;
  // Whether the package should store this drawing with a palette, which the test reads from the
  // PNG's colour type.
  bool FewColours;
};

// An opaque sky of many colours, a translucent badge of a few, a plain panel, and a translucent glow of many.
constexpr Drawing kDrawings[] = {
    {"sky", R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="300" height="200"><defs><linearGradient id="v" x2="0"
       y2="1"><stop offset="0" stop-color="#101820"/><stop offset="1" stop-color="#1590c8"/></linearGradient>
       <linearGradient id="h"><stop offset="0" stop-color="#000"/><stop offset="1" stop-color="#f00"/></linearGradient>
       </defs><rect width="300" height="200" fill="url(#v)"/><rect width="300" height="200" fill="url(#h)"
       opacity=".5"/></svg>)svg",
     false},
    {"badge", R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="40" height="30"><rect x="5" y="5" width="30"
       height="20" fill="#1cecfe" fill-opacity=".5"/><rect x="10" y="10" width="10" height="10" fill="#ff0037"/></svg>)svg",
     true},
    {"panel", R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="83" height="46"><rect width="83" height="46"
       fill="#15181c"/></svg>)svg",
     true},
    {"glow", R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="120" height="90"><defs><radialGradient id="r"><stop
       offset="0" stop-color="#1590c8" stop-opacity=".9"/><stop offset="1" stop-color="#ff0037" stop-opacity="0"/>
       </radialGradient></defs><ellipse cx="60" cy="45" rx="60" ry="45" fill="url(#r)"/></svg>)svg",
     false},
};

struct PackagedImage {
  UINT32 Id;
  File Png;
};

// The package starts with a 32-bit count and that many rows of id, offset and size, 12 bytes each,
// so four rows end at byte 52. Offsets count from the start of the package, not from the end of
// the rows.
std::vector<PackagedImage> ReadPackage(const File& package) {
  ByteReader rows(package);
  std::vector<PackagedImage> images;
  for (UINT32 count = rows.LittleEndian32(); count != 0; --count) {
    const UINT32 id = rows.LittleEndian32(), offset = rows.LittleEndian32(), size = rows.LittleEndian32();
    images.push_back({id, File(package.begin() + offset, package.begin() + offset + size)});
  }
  return images;
}

// An image that cannot be decoded gives no pixels. The caller therefore rules out an empty
// expectation first, or two failures would compare as equal.
std::vector<gfx::Pixel> Decoded(const File& png) {
  const std::optional<gfx::Bitmap> bitmap = DecodeImage(png);
  if (!bitmap) return {};
  return {bitmap->Pixels().begin(), bitmap->Pixels().end()};
}

TEST(BuildImages, StoresThePixelsThatTheRendererDrew) {
  Machine machine;
  TemporaryFolder folder;
  std::string listing;
  for (const Drawing& drawing : kDrawings) {
    WriteBinaryFile(folder / (std::string(drawing.Name) + ".svg"), ElementBytes(std::string_view(drawing.Svg)));
    listing += std::string("kImage_") + drawing.Name + " " + drawing.Name + ".svg\n";
  }
  WriteBinaryFile(folder / "images.txt", ElementBytes(std::string_view(listing)));
  RunShell(SourcePath("tools/build-images") + " " + folder / "images.txt" + " " + folder / "images.h" + " " +
           folder / "images.bin");

  const std::vector<PackagedImage> images = ReadPackage(ReadBinaryFile(folder / "images.bin"));
  ASSERT_EQ(images.size(), std::size(kDrawings));
  for (size_t i = 0; i < images.size(); ++i) {
    const Drawing& drawing = kDrawings[i];
    SCOPED_TRACE(drawing.Name);
    const std::string rendered = RunShell("rsvg-convert " + folder / (std::string(drawing.Name) + ".svg"));
    const std::vector<gfx::Pixel> expected = Decoded(File(rendered.begin(), rendered.end()));
    ASSERT_FALSE(expected.empty());
    EXPECT_EQ(Decoded(images[i].Png), expected);
    // A PNG has 8 bytes of signature, 8 of chunk length and type, then width, height and bit
    // depth: 8 + 8 + 4 + 4 + 1 = 25.
    constexpr size_t kColourType = 25;
    constexpr UINT8 kPalette = 3;
    EXPECT_EQ(images[i].Png.at(kColourType) == kPalette, drawing.FewColours);
  }
}

}  // namespace
