/*
 * Checks drawing by its pixels: against exact arithmetic, against a sketch in characters, or
 * against a second way of drawing that must give the same. Blank and Noise supply the bitmaps, and
 * Sketch and CoveredArea reduce a result to something a test can state. Bitmaps hold premultiplied
 * pixels while inks are plain colours, so an expected value for a translucent pixel has its
 * channels already scaled by alpha.
 */
#include "platform/gfx/canvas.h"

#include <gmock/gmock.h>

#include <random>

namespace gfx {
namespace {

using testing::ElementsAre;

constexpr Color kRed = 0xFFFF0000;

Bitmap Blank(int width, int height, Color color = kTransparent) {
  Bitmap bitmap;
  EXPECT_TRUE(bitmap.Allocate(width, height));
  bitmap.Erase(color);
  return bitmap;
}

// Runs of transparent, opaque and translucent pixels, of a shade and of a dithered one, so that every quick way is
// taken.
Bitmap Noise(int width, int height) {
  // The fixed seed makes two calls of one size give equal bitmaps, on which the tests that compare
  // two drawings rely.
  std::mt19937 random(1);
  Bitmap bitmap = Blank(width, height);
  unsigned kind = 0;
  bool odd = false;
  for (Pixel& pixel : bitmap.Edit()) {
    // A new kind is drawn for one pixel in eight on average, which leaves runs long enough for
    // blends that treat several pixels together.
    if (random() % 8 == 0) kind = random() % 5;
    const auto color = static_cast<Color>(random());
    odd = !odd;
    // Kind 4 alternates between alpha 0x80 and 0x59, while kind 3 keeps to 0x59.
    const Color shade = kind == 4 && odd ? 0x80000000 : 0x59000000;
    // Kind 0 is transparent, 1 opaque and 2 of random alpha. Kinds 3 and 4 replace the random
    // alpha by the shade.
    pixel = kind == 0 ? kTransparent
                      : Premultiply(kind >= 3 ? (color & 0xFFFFFF) | shade : color | (kind == 1 ? kBlack : 0));
  }
  return bitmap;
}

// '#' is opaque, '+' translucent and '.' transparent.
std::vector<std::string> Sketch(const Bitmap& bitmap) {
  std::vector<std::string> rows(bitmap.Height());
  for (int y = 0; y < bitmap.Height(); ++y) {
    for (int x = 0; x < bitmap.Width(); ++x) {
      const int alpha = AlphaOf(bitmap.Row(y)[x]);
      rows[y] += alpha == 255 ? '#' : alpha != 0 ? '+' : '.';
    }
  }
  return rows;
}

double CoveredArea(const Bitmap& bitmap) {
  double area = 0;
  // A pixel on a soft edge counts for its share: alpha 51 adds 0.2.
  for (const Pixel pixel : bitmap.Pixels()) area += AlphaOf(pixel) / 255.0;
  return area;
}

TEST(Canvas, BlendsLikeExactArithmeticAndKeepsTheBackgroundOpaque) {
  const Bitmap source = Noise(67, 9);
  for (const uint8_t alpha : {255, 128, 1}) {
    constexpr Color kUnder = 0xFF20A0F0;
    Bitmap target = Blank(67, 9, kUnder);
    Canvas(target).DrawBitmap(source, 0, 0, {alpha});
    for (size_t i = 0; i < source.Pixels().size(); ++i) {
      const Pixel over = source.Pixels()[i];
      // The share of the background that still shows. A pixel of alpha 128 drawn at 128 covers 128
      // * 128 / 65025, about 0.25, and keeps 0.75.
      const double kept = 1 - AlphaOf(over) * alpha / (255.0 * 255);
      ASSERT_EQ(AlphaOf(target.Pixels()[i]), 255);
      for (const auto channel : {RedOf, GreenOf, BlueOf}) {
        // The source is premultiplied, so its channel is scaled by the drawing alpha alone. The
        // margin of 2 leaves room for rounding in integer steps.
        ASSERT_NEAR(channel(target.Pixels()[i]), channel(over) * alpha / 255.0 + channel(kUnder) * kept, 2);
      }
    }
  }
}

// A colour or a soft shape laid over pixels gives what drawing it into a picture, and that picture over them, gives:
// over noise and over a run of one colour, which a blend may work out once for all of it.
TEST(Canvas, LaysColoursAndSoftShapesAsAPictureOfThemWould) {
  const auto under = [] {
    Bitmap bitmap = Noise(67, 9);
    // Rows 5 to 8 become the run of one colour, and rows 0 to 4 stay noise.
    Canvas(bitmap).FillRect(IntRect{0, 5, 67, 9}, 0xFF20A0F0);
    return bitmap;
  };
  for (const Color ink : {kRed, Color{0x55FFFFFF}}) {
    for (const int blur : {0, 2}) {
      // Takes its bitmap by value, so each call draws into a picture of its own.
      const auto lay = [&](Bitmap bitmap) {
        Canvas(bitmap).FillRect(Rect{4, 1, 61, 8}, {.Ink = ink, .Blur = {blur}});
        return bitmap;
      };
      const Bitmap laid = lay(under());
      Bitmap drawn = under();
      Canvas(drawn).DrawBitmap(lay(Blank(67, 9)), 0, 0);
      EXPECT_TRUE(std::ranges::equal(laid.Pixels(), drawn.Pixels())) << std::hex << ink << ", blurred by " << blur;
    }
  }
}

// A promise that a block is opaque lets it be copied, and what lies around it is still blended.
TEST(Canvas, CopiesAnOpaqueBlockOfABitmapAndBlendsWhatLiesAroundIt) {
  const IntRect block{13, 2, 41, 7};
  const auto noiseWithBlock = [&](bool promised) {
    Bitmap bitmap = Noise(67, 9);
    for (int y = block.Top; y < block.Bottom; ++y) {
      // Sets alpha to 255 with or without the promise, so both bitmaps hold the same pixels and
      // differ in the promise alone.
      for (int x = block.Left; x < block.Right; ++x) bitmap.Edit()[y * bitmap.Width() + x] |= kBlack;
    }
    if (promised) bitmap.SetOpaqueArea(block);
    return bitmap;
  };
  // Drawn at (-3, 1), the block covers columns 10 to 37. The first clip holds all of it, the
  // second cuts its left side and the third its right.
  for (const IntRect clip : {IntRect{0, 0, 60, 9}, IntRect{20, 0, 50, 9}, IntRect{5, 0, 30, 9}}) {
    const auto drawn = [&clip](const Bitmap& source) {
      Bitmap target = Blank(60, 9, 0xFF20A0F0);
      Canvas canvas(target);
      canvas.ClipRect(clip);
      canvas.DrawBitmap(source, -3, 1);
      return std::vector(target.Pixels().begin(), target.Pixels().end());
    };
    EXPECT_EQ(drawn(noiseWithBlock(true)), drawn(noiseWithBlock(false)));
  }

  // Drawing into the bitmap may put anything there.
  Bitmap edited = noiseWithBlock(true);
  Canvas(edited).FillRect(IntRect{0, 0, 1, 1}, kRed);
  EXPECT_TRUE(edited.OpaqueArea().IsEmpty());
}

TEST(Canvas, PutsPlainStrokesOnWholePixels) {
  Bitmap bitmap = Blank(10, 6);
  Canvas canvas(bitmap);
  // Plain strokes of width 1 fill the pixels from their coordinates on: the rectangle from 0 to 3
  // is four pixels wide. A line leaves out the pixel at its larger end, whichever way it runs, so
  // the one between y = 4 and y = 0 fills rows 0 to 3. Width 2 at x = 8 takes columns 7 and 8.
  canvas.StrokeRect({0, 0, 3, 3}, {});
  canvas.DrawLine({5, 4}, {5, 0}, {});
  canvas.DrawLine({0, 5}, {4, 5}, {});
  canvas.DrawLine({8, 1}, {8, 6}, {.StrokeWidth = 2});
  EXPECT_THAT(Sketch(bitmap), ElementsAre("####.#....",  //
                                          "#..#.#.##.",  //
                                          "#..#.#.##.",  //
                                          "####.#.##.",  //
                                          ".......##.",  //
                                          "####...##."));
}

TEST(Canvas, RoundedShapesCoverTheirTrueArea) {
  Bitmap disc = Blank(50, 50);
  // A radius of 99 does not fit a box of 40 and is cut to 20, which makes a disc.
  Canvas(disc).FillRoundRect({5, 5, 45, 45}, 99, {.AntiAlias = true});
  EXPECT_NEAR(CoveredArea(disc), M_PI * 20 * 20, 8);

  Bitmap ring = Blank(50, 50);
  Canvas(ring).StrokeRoundRect({5, 5, 45, 45}, 20, {.StrokeWidth = 4, .AntiAlias = true});
  // The stroke lies half on each side of its path, from radius 18 to 22, and pi * (22 * 22 - 18 *
  // 18) is the same as 2 * pi * 20 * 4.
  EXPECT_NEAR(CoveredArea(ring), 2 * M_PI * 20 * 4, 8);
}

TEST(Canvas, ATranslucentPolylineIsNoDarkerAtItsJoints) {
  Bitmap bitmap = Blank(30, 30);
  // The last segment also crosses the first, so there is an overlap away from the joints too.
  const Point points[] = {{2, 25}, {15, 5}, {28, 25}, {2, 15}};
  Canvas(bitmap).DrawPolyline(points, {.Ink = 0x80000000, .StrokeWidth = 4, .AntiAlias = true});
  // Black has no colour channels, so the largest pixel value is the largest alpha. Blending an
  // overlap twice would give about 0xC0.
  EXPECT_EQ(std::ranges::max(bitmap.Pixels()), 0x80000000);
  EXPECT_EQ(bitmap.Row(4)[15], 0x80000000);
}

TEST(Canvas, ClipsNestAndRestoreUndoesThemWithTheTransform) {
  Bitmap bitmap = Blank(6, 4);
  Canvas canvas(bitmap);
  {
    const SavedCanvas saved(canvas);
    // Doubles the clips as well: the triangle reaches (4, 4), and the upper part ends at y = 3,
    // which leaves row 3 empty. Pixels that the slanted edge cuts come out translucent.
    canvas.Scale(2, 2);
    const Point triangle[] = {{0, 0}, {2, 2}, {0, 2}};
    canvas.ClipPolygon(triangle);
    const Point upperPart[] = {{0, 0}, {9, 0}, {9, 1.5}, {0, 1.5}};
    canvas.ClipPolygon(upperPart);
    canvas.DrawBitmapScaled(Blank(1, 1, kRed), {0, 0, 9, 9});
  }
  // Shows only if both are undone: the triangle does not reach column 5, and under the scale the
  // rectangle would begin at x = 10.
  canvas.FillRect(IntRect{5, -9, 99, 1}, kRed);
  EXPECT_THAT(Sketch(bitmap), ElementsAre("+....#",  //
                                          "#+....",  //
                                          "##+...",  //
                                          "......"));
}

TEST(Canvas, StretchingBlendsBetweenPixelCentresAndKeepsTheEdges) {
  Bitmap source = Blank(2, 1, kBlack);
  source.Edit()[1] = 0xFF0000C8;
  Bitmap stretched = Blank(5, 1);
  Canvas(stretched).DrawBitmapScaled(source, {0, -3, 4, 3});
  // The centre of target pixel 1 is 1.5, or 0.75 in the source, a quarter of the way between the
  // centres 0.5 and 1.5: 200 / 4 = 50 = 0x32. Pixel 2 is three quarters along, 150 = 0x96. Pixels
  // 0 and 3 lie beyond the outer centres and take the edge colours, and pixel 4 is outside the
  // rectangle.
  EXPECT_THAT(std::vector(stretched.Row(0), stretched.Row(1)),
              ElementsAre(kBlack, 0xFF000032, 0xFF000096, 0xFF0000C8, 0));
}

TEST(Canvas, AQuarterTurnIsClockwiseAndSharp) {
  const Bitmap source = Noise(8, 8);
  Bitmap turned = Blank(8, 8);
  Canvas canvas(turned);
  canvas.Rotate(-270, {4, 4});
  canvas.DrawBitmap(source, 0, 0);
  // Source pixel (x, y) lands in row x, column 7 - y, so the top row becomes the right column.
  // Exact equality rules out any blending between neighbours.
  for (int i = 0; i < 64; ++i) ASSERT_EQ(turned.Row(i % 8)[7 - i / 8], source.Pixels()[i]) << i;
}

// The screen is mended one dirty rectangle at a time, and no seam may show.
TEST(Canvas, DrawingInTilesGivesThePixelsOfDrawingAtOnce) {
  const Bitmap picture = Noise(31, 23);
  const auto draw = [&picture](Canvas& canvas) {
    canvas.DrawBitmapScaled(picture, {-7, 3, 290, 40}, {200});
    canvas.FillRoundRect({8, 9, 50, 30}, 6, {.Ink = kRed, .AntiAlias = true, .Blur = {5}});
    // The rotation is not undone, so draw needs a fresh canvas each time.
    canvas.Rotate(33, {30, 20});
    canvas.DrawBitmap(picture, 12, 4);
    canvas.DrawLine({0, 20}, {60, 20}, {.Ink = kWhite, .StrokeWidth = 3, .Gradient = {{30, 20}, 25}});
  };
  Bitmap whole = Blank(300, 44, kBlack);
  Bitmap tiled = Blank(300, 44, kBlack);
  Canvas atOnce(whole);
  draw(atOnce);
  for (int y = 0; y < 44; y += 11) {
    // 13 does not divide 300, so the last tile starts at 299 and reaches past the edge of the
    // bitmap.
    for (int x = 0; x < 300; x += 13) {
      Canvas tile(tiled);
      tile.ClipRect(IntRect::FromSize(x, y, 13, 11));
      draw(tile);
    }
  }
  EXPECT_TRUE(std::ranges::equal(whole.Pixels(), tiled.Pixels()));
}

TEST(Canvas, EachBlurStyleKeepsItsSideOfTheEdge) {
  // The square spans columns 4 to 11, and the blur of 2 softens two pixels on each side of its
  // edges. Solid keeps the inside opaque, Outer leaves only the outside and Inner only the inside.
  const std::pair<BlurStyle, const char*> cases[] = {{BlurStyle::Normal, "..++++####++++.."},
                                                     {BlurStyle::Solid, "..++########++.."},
                                                     {BlurStyle::Outer, "..++........++.."},
                                                     {BlurStyle::Inner, "....++####++...."}};
  for (const auto& [style, middleRow] : cases) {
    Bitmap bitmap = Blank(16, 16);
    Canvas(bitmap).FillRect({4, 4, 12, 12}, {.Blur = {2, style}});
    EXPECT_EQ(Sketch(bitmap)[8], middleRow);
  }
}

TEST(Canvas, AGradientFadesWithTheDistanceFromItsCentre) {
  Bitmap bitmap = Blank(120, 1);
  Canvas canvas(bitmap);
  canvas.Translate(10, 0);
  // The translation moves the centre to 10.5, the middle of pixel 10. Pixel 60 is 50 of 100 away
  // and keeps half, 0x7F in alpha and red alike, and pixel 115 lies beyond the radius.
  canvas.FillRect({-10, 0, 110, 1}, {.Ink = kRed, .Gradient = {{0.5, 0.5}, 100}});
  EXPECT_EQ(bitmap.Row(0)[10], kRed);
  EXPECT_EQ(bitmap.Row(0)[60], 0x7F7F0000);
  EXPECT_EQ(bitmap.Row(0)[115], kTransparent);
}

TEST(Canvas, AColorMatrixWorksOnPlainColors) {
  // Four rows of five, for red, green, blue and alpha, with a constant last in each. Green takes
  // the old red, 255, and blue takes 510, which is cut to 255. Only then does alpha 0x80 scale
  // both to 0x80.
  constexpr ColorMatrix kRedToGreenPlusBlue = {0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 510, 0, 0, 0, 1, 0};
  Bitmap bitmap = Blank(1, 1);
  Canvas(bitmap).DrawBitmap(Blank(1, 1, 0x80FF0000), 0, 0, {.Filter = &kRedToGreenPlusBlue});
  EXPECT_EQ(bitmap.Row(0)[0], 0x80008080);
}

TEST(Bitmap, KnowsWhereItWasPaintedUntilItIsErased) {
  Bitmap bitmap = Blank(100, 100);
  Canvas(bitmap).FillRect(IntRect{10, 20, 30, 25}, kRed);
  // The part reaches past the 9 x 9 source, so only 4 x 4 pixels from (5, 5) on are drawn, at 40
  // to 43. The painted area is the one rectangle around both drawings.
  Canvas(bitmap).DrawBitmapPart(Blank(9, 9, kRed), {5, 5, 50, 50}, 40, 40);
  EXPECT_EQ(bitmap.PaintedArea(), (IntRect{10, 20, 44, 44}));
  EXPECT_EQ(CoveredArea(bitmap), 20 * 5 + 4 * 4);
  bitmap.Erase();
  EXPECT_TRUE(bitmap.PaintedArea().IsEmpty());
  EXPECT_EQ(CoveredArea(bitmap), 0);
}

TEST(Canvas, SurvivesEmptyBitmapsAndWildGeometry) {
  Bitmap none;
  // Refuses an empty size and one whose pixel count overflows 32 bits. The bitmap stays empty and
  // serves as the first target below.
  EXPECT_FALSE(none.Allocate(0, 5));
  EXPECT_FALSE(none.Allocate(1 << 30, 1 << 30));
  Bitmap small = Blank(4, 4);
  for (Bitmap* target : {&none, &small}) {
    // Nothing is asserted about the pixels: the test is that scales of nothing, near nothing,
    // mirrored and huge, a NaN and a missing font all return.
    for (const float scale : {0.0F, 1e-20F, 1.0F, -3.0F, 1e20F}) {
      Canvas canvas(*target);
      canvas.Scale(scale, scale);
      canvas.DrawBitmapScaled(Bitmap(), {0, 0, 4, 4});
      canvas.DrawBitmapScaled(Noise(3, 3), {-9, -9, 9, 9});
      canvas.FillRoundRect({-1e9, -1e9, 1e9, 1e9}, 3, {.Blur = {1000}, .Gradient = {{}, 1}});
      canvas.DrawLine({1, 1}, {NAN, 3}, {});
      canvas.DrawText(u"no font", {}, {}, {});
    }
  }
}

}  // namespace
}  // namespace gfx
