// How a canvas draws bitmaps.
#include "platform/gfx/canvas.h"
#include "platform/gfx/row_writer.h"

namespace gfx {
namespace {

// Reads a part of a bitmap between its pixels. Positions are whole numbers of 1/65536 pixel, worked out from the
// target pixel alone, so that a clipped drawing gives the same pixels as a whole one.
class Sampler {
 public:
  // Maps target pixel centres to source positions counted from pixel centres. At double size,
  // target pixel 3 gives 3.5 / 2 - 0.5 = 1.25: three quarters of pixel 1 and one quarter of pixel
  // 2. The matrix must have an inverse, which DrawMapped checks first.
  Sampler(const Bitmap& bitmap, const IntRect& part, const Matrix& toTarget)
      : mBitmap(bitmap), mPart(part), mUpright(toTarget.KeepsAxes()) {
    const Matrix toCorner = Matrix::Translation(-0.5F, -0.5F) * toTarget.Inverse() * Matrix::Translation(0.5F, 0.5F);
    mX = {Fixed(toCorner.XX), Fixed(toCorner.XY), Fixed(toCorner.X0)};
    mY = {Fixed(toCorner.YX), Fixed(toCorner.YY), Fixed(toCorner.Y0)};
  }

  // Fills a run of pixels that starts at (x, y) in the target and goes right.
  void Read(int x, int y, std::span<Pixel> pixels) const {
    if (mUpright) return ReadUpright(mX.At(x, y), mY.At(x, y), pixels);
    ReadTurned(mX.At(x, y), mY.At(x, y), pixels);
  }

 private:
  static constexpr int kFractionBits = 16;
  static constexpr int64_t kOne = 1 << kFractionBits;

  // One source coordinate as a linear function of the target's column and row.
  struct Axis {
    int64_t PerColumn;
    int64_t PerRow;
    int64_t Origin;

    // Half a step of the 8-bit weights is added, so that they round.
    int64_t At(int x, int y) const { return PerColumn * x + PerRow * y + Origin + 128; }
  };

  // The whole part is split off so that Round gets no more than 65536, however large the value.
  // For -0.25 the parts are -1 and 0.75: -65536 + 49152 = -16384.
  static int64_t Fixed(float value) {
    const int whole = Floor(value);
    return whole * kOne + Round((value - static_cast<float>(whole)) * kOne);
  }

  // The shift rounds down, also below zero: -0.25 gives -1, which is then clamped to the first
  // pixel. The range must not be empty.
  static int Whole(int64_t position, int first, int end) {
    return static_cast<int>(std::clamp<int64_t>(position >> kFractionBits, first, end - 1));
  }
  // The top 8 bits of the fraction, as the share of the next pixel: 0.25 gives 64, and -0.25 gives
  // 192, counted from pixel -1.
  static uint32_t Weight(int64_t position) { return position >> (kFractionBits - 8) & 0xFF; }

  // A stretched picture keeps sharp edges.
  void ReadUpright(int64_t x, int64_t y, std::span<Pixel> pixels) const {
    // The source row does not change along an upright run, so both rows are looked up once.
    // Clamping repeats the edge pixels instead of fading them.
    const Pixel* upper = mBitmap.Row(Whole(y, mPart.Top, mPart.Bottom));
    const Pixel* lower = mBitmap.Row(Whole(y + kOne, mPart.Top, mPart.Bottom));
    const auto column = [&](int64_t position) {
      const int index = Whole(position, mPart.Left, mPart.Right);
      return Mixed(upper[index], lower[index], Weight(y));
    };
    const int64_t step = mX.PerColumn;
    // Target pixels that fall between the same two source columns share left and right, so at four
    // times the width about four pixels use one pair. The inner loop takes at least one pixel,
    // since x starts in its own column.
    for (auto pixel = pixels.begin(); pixel != pixels.end();) {
      const Pixel left = column(x);
      const Pixel right = column(x + kOne);
      for (const int64_t between = x >> kFractionBits; pixel != pixels.end() && x >> kFractionBits == between;
           x += step) {
        *pixel++ = left == right ? left : Mixed(left, right, Weight(x));
      }
    }
  }

  // A turned picture fades out over its edges.
  void ReadTurned(int64_t x, int64_t y, std::span<Pixel> pixels) const {
    // A ring one pixel wide around the part stands for everything outside it. Positions are
    // clamped to the ring, which reads as transparent, so edge pixels mix with nothing.
    const IntRect around = mPart.Grown(1);
    const auto at = [&](int64_t sourceX, int64_t sourceY) {
      const int column = Whole(sourceX, around.Left, around.Right);
      const int row = Whole(sourceY, around.Top, around.Bottom);
      return mPart.Contains(column, row) ? mBitmap.Row(row)[column] : kTransparent;
    };
    for (Pixel& pixel : pixels) {
      pixel = Mixed(Mixed(at(x, y), at(x + kOne, y), Weight(x)),
                    Mixed(at(x, y + kOne), at(x + kOne, y + kOne), Weight(x)), Weight(y));
      // On a turned picture, a step along the target row moves through both source axes.
      x += mX.PerColumn;
      y += mY.PerColumn;
    }
  }

  const Bitmap& mBitmap;
  IntRect mPart;
  bool mUpright;
  Axis mX{};
  Axis mY{};
};

// The rows of a bitmap lie apart in memory, so the next one is asked for, with the row of the target that it goes
// to, while this one is drawn.
void FetchSoon(const Pixel* source, const Pixel* target, int count) {
  // One request covers 64 bytes, which is 16 pixels of 32 bits.
  constexpr int kLine = 64 / sizeof(Pixel);
  for (int x = 0; x < count; x += kLine) {
    __builtin_prefetch(source + x);
    // The 1 announces a write.
    __builtin_prefetch(target + x, 1);
  }
}

}  // namespace

void Canvas::DrawBitmap(const Bitmap& bitmap, int x, int y, const Blending& blending) {
  DrawBitmapPart(bitmap, bitmap.Bounds(), x, y, blending);
}

void Canvas::DrawBitmapPart(const Bitmap& bitmap, const IntRect& part, int x, int y, const Blending& blending) {
  const Matrix& transform = mState.Transform;
  const IntRect present = part.Intersection(bitmap.Bounds());
  if (present.IsEmpty() || blending.Alpha == 0) return;
  // Measured from the part as given and not from what is present, so cutting it does not shift the
  // picture: a part from -5 drawn at 100 puts bitmap column 0 at 105.
  const int dx = x - part.Left;
  const int dy = y - part.Top;
  // The offset is rounded to whole pixels, so no sampling is needed.
  if (transform.IsTranslation()) {
    DrawUnscaled(bitmap, present, dx + Round(transform.X0), dy + Round(transform.Y0), blending);
  } else {
    DrawMapped(bitmap, present, transform * Matrix::Translation(static_cast<float>(dx), static_cast<float>(dy)),
               blending);
  }
}

void Canvas::DrawBitmapScaled(const Bitmap& bitmap, const IntRect& destination, const Blending& blending) {
  // An empty bitmap would make the stretch below divide by zero.
  if (bitmap.IsEmpty() || destination.IsEmpty()) return;
  // With equal sizes, the exact path can be taken if the transform allows it.
  if (destination.Width() == bitmap.Width() && destination.Height() == bitmap.Height()) {
    return DrawBitmap(bitmap, destination.Left, destination.Top, blending);
  }
  const Rect from = Rect::From(bitmap.Bounds());
  const Rect to = Rect::From(destination);
  const Matrix stretch{to.Width() / from.Width(), 0, to.Left, 0, to.Height() / from.Height(), to.Top};
  DrawMapped(bitmap, bitmap.Bounds(), mState.Transform * stretch, blending);
}

// Here dx and dy lead from bitmap to target coordinates. Rows are cut to what is visible and
// inside the clip, then copied where possible and blended elsewhere.
void Canvas::DrawUnscaled(const Bitmap& bitmap, const IntRect& part, int dx, int dy, const Blending& blending) {
  // A filter can give colour to transparent pixels.
  const IntRect visible = bitmap.IsOpaque() || blending.Filter ? part : part.Intersection(bitmap.PaintedArea());
  const IntRect shown = visible.Moved(dx, dy).Intersection(ClipBounds());
  const RowWriter writer(mTarget, shown, ClipMask());
  const IntRect opaque = bitmap.OpaqueArea().Moved(dx, dy);
  for (int y = shown.Top; y < shown.Bottom; ++y) {
    const Pixel* source = bitmap.Row(y - dy) + (shown.Left - dx);
    // Rows are packed, so one width further on is the next row. The last row shown has none to
    // fetch.
    if (y + 1 < shown.Bottom) FetchSoon(source + bitmap.Width(), writer.At(shown.Left, y + 1), shown.Width());
    // A mask or a filter needs the pixels in a scratch run first, as the source must stay
    // unchanged.
    if (!writer.IsUnmasked() || blending.Filter) {
      writer.Shade(shown.Left, y, shown.Width(), blending.Alpha, [&](int x, int count, Pixel* pixels) {
        CopyRow(pixels, count, source + (x - shown.Left));
        if (blending.Filter) FilterRow(pixels, count, *blending.Filter);
      });
    } else if (blending.Alpha == kOpaque) {
      // Only what lies outside the bitmap's opaque area needs blending.
      const bool opaqueRow = y >= opaque.Top && y < opaque.Bottom;
      // With 0 to 100 shown and 20 to 80 opaque, the ends are blended and the middle is copied. On
      // a row outside the opaque area, from and to are both shown.Right, so the whole row is
      // blended.
      const int from = opaqueRow ? std::clamp(opaque.Left, shown.Left, shown.Right) : shown.Right;
      const int to = std::clamp(opaque.Right, from, shown.Right);
      if (from > shown.Left) BlendRow(writer.At(shown.Left, y), from - shown.Left, source);
      if (to > from) CopyRow(writer.At(from, y), to - from, source + (from - shown.Left));
      if (shown.Right > to) BlendRow(writer.At(to, y), shown.Right - to, source + (to - shown.Left));
    } else {
      // With partial alpha even opaque pixels let the target through, so none can be copied.
      BlendRow(writer.At(shown.Left, y), shown.Width(), source, blending.Alpha);
    }
  }
}

void Canvas::DrawMapped(const Bitmap& bitmap, const IntRect& part, const Matrix& toTarget, const Blending& blending) {
  // Such a matrix squeezes the picture to a line or a point, and has no inverse for the sampler.
  if (toTarget.Determinant() == 0) return;
  const Rect source = Rect::From(part);
  // An upright picture ends at whole pixels. A turned one fades out up to half a source pixel
  // beyond its edge, so its reach is grown by that much and rounded outwards.
  const IntRect reach =
      toTarget.KeepsAxes() ? toTarget.MapBounds(source).Rounded() : toTarget.MapBounds(source.Grown(0.5F)).RoundedOut();
  const IntRect shown = reach.Intersection(ClipBounds());
  const RowWriter writer(mTarget, shown, ClipMask());
  const Sampler sampler(bitmap, part, toTarget);
  for (int y = shown.Top; y < shown.Bottom; ++y) {
    writer.Shade(shown.Left, y, shown.Width(), blending.Alpha, [&](int x, int count, Pixel* pixels) {
      // The run's own x is passed on, so a row shaded in pieces is sampled at the same positions
      // as one shaded whole.
      sampler.Read(x, y, std::span(pixels, count));
      if (blending.Filter) FilterRow(pixels, count, *blending.Filter);
    });
  }
}

}  // namespace gfx
