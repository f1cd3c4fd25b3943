// How a canvas draws bitmaps.
#include "platform/gfx/canvas.h"
#include "platform/gfx/row_writer.h"

namespace gfx {
namespace {

// Reads a part of a bitmap between its pixels. Positions are whole numbers of 1/65536 pixel, worked out from the
// target pixel alone, so that a clipped drawing gives the same pixels as a whole one.
class Sampler {
 public:
  Sampler(const Bitmap& bitmap, const IntRect& part, const Matrix& toTarget)
      : mBitmap(bitmap), mPart(part), mHardEdges(toTarget.KeepsAxes()) {
    const Matrix toCorner = Matrix::Translation(-0.5F, -0.5F) * toTarget.Inverse() * Matrix::Translation(0.5F, 0.5F);
    mX = {Fixed(toCorner.XX), Fixed(toCorner.XY), Fixed(toCorner.X0)};
    mY = {Fixed(toCorner.YX), Fixed(toCorner.YY), Fixed(toCorner.Y0)};
  }

  void Read(int x, int y, int count, Pixel* pixels) const {
    int64_t sourceX = mX.At(x, y);
    int64_t sourceY = mY.At(x, y);
    for (int i = 0; i < count; ++i, sourceX += mX.PerColumn, sourceY += mY.PerColumn) {
      const int64_t left = sourceX >> 16;
      const int64_t top = sourceY >> 16;
      const uint32_t across = sourceX >> 8 & 0xFF;
      pixels[i] = Mixed(Between(left, top, across), Between(left, top + 1, across), sourceY >> 8 & 0xFF);
    }
  }

 private:
  struct Axis {
    int64_t PerColumn;
    int64_t PerRow;
    int64_t Origin;

    // Half a step of the 8-bit weights is added, so that they round.
    int64_t At(int x, int y) const { return PerColumn * x + PerRow * y + Origin + 128; }
  };

  static int64_t Fixed(float value) {
    const int whole = Floor(value);
    return int64_t{whole} * 65536 + Round((value - static_cast<float>(whole)) * 65536);
  }

  Pixel Between(int64_t left, int64_t y, uint32_t weight) const {
    const Pixel from = PixelAt(left, y);
    const Pixel to = PixelAt(left + 1, y);
    return from == to ? from : Mixed(from, to, weight);
  }

  // A stretched picture keeps sharp edges, while a turned one fades out over them.
  Pixel PixelAt(int64_t x, int64_t y) const {
    const auto column = static_cast<int>(std::clamp<int64_t>(x, mPart.Left, mPart.Right - 1));
    const auto row = static_cast<int>(std::clamp<int64_t>(y, mPart.Top, mPart.Bottom - 1));
    return mHardEdges || (column == x && row == y) ? mBitmap.Row(row)[column] : kTransparent;
  }

  const Bitmap& mBitmap;
  IntRect mPart;
  bool mHardEdges;
  Axis mX{};
  Axis mY{};
};

}  // namespace

void Canvas::DrawBitmap(const Bitmap& bitmap, int x, int y, const Blending& blending) {
  DrawBitmapPart(bitmap, bitmap.Bounds(), x, y, blending);
}

void Canvas::DrawBitmapPart(const Bitmap& bitmap, const IntRect& part, int x, int y, const Blending& blending) {
  const Matrix& transform = mState.Transform;
  const IntRect present = part.Intersection(bitmap.Bounds());
  if (present.IsEmpty() || blending.Alpha == 0) return;
  const int dx = x - part.Left;
  const int dy = y - part.Top;
  if (transform.IsTranslation()) {
    DrawUnscaled(bitmap, present, dx + Round(transform.X0), dy + Round(transform.Y0), blending);
  } else {
    DrawMapped(bitmap, present, transform * Matrix::Translation(static_cast<float>(dx), static_cast<float>(dy)),
               blending);
  }
}

void Canvas::DrawBitmapScaled(const Bitmap& bitmap, const IntRect& destination, const Blending& blending) {
  if (bitmap.IsEmpty() || destination.IsEmpty()) return;
  if (destination.Width() == bitmap.Width() && destination.Height() == bitmap.Height()) {
    return DrawBitmap(bitmap, destination.Left, destination.Top, blending);
  }
  const Rect from = Rect::From(bitmap.Bounds());
  const Rect to = Rect::From(destination);
  const Matrix stretch{to.Width() / from.Width(), 0, to.Left, 0, to.Height() / from.Height(), to.Top};
  DrawMapped(bitmap, bitmap.Bounds(), mState.Transform * stretch, blending);
}

void Canvas::DrawUnscaled(const Bitmap& bitmap, const IntRect& part, int dx, int dy, const Blending& blending) {
  // A filter can give colour to transparent pixels.
  const IntRect visible = bitmap.IsOpaque() || blending.Filter ? part : part.Intersection(bitmap.PaintedArea());
  const IntRect shown = visible.Moved(dx, dy).Intersection(ClipBounds());
  const RowWriter writer(mTarget, shown, ClipMask());
  for (int y = shown.Top; y < shown.Bottom; ++y) {
    const Pixel* source = bitmap.Row(y - dy) + (shown.Left - dx);
    if (!writer.IsUnmasked() || blending.Filter) {
      writer.Shade(shown.Left, y, shown.Width(), blending.Alpha, [&](int x, int count, Pixel* pixels) {
        CopyRow(pixels, count, source + (x - shown.Left));
        if (blending.Filter) FilterRow(pixels, count, *blending.Filter);
      });
    } else if (bitmap.IsOpaque() && blending.Alpha == 255) {
      CopyRow(writer.At(shown.Left, y), shown.Width(), source);
    } else {
      BlendRow(writer.At(shown.Left, y), shown.Width(), source, blending.Alpha);
    }
  }
}

void Canvas::DrawMapped(const Bitmap& bitmap, const IntRect& part, const Matrix& toTarget, const Blending& blending) {
  if (toTarget.Determinant() == 0) return;
  const Rect source = Rect::From(part);
  const IntRect reach =
      toTarget.KeepsAxes() ? toTarget.MapBounds(source).Rounded() : toTarget.MapBounds(source.Grown(0.5F)).RoundedOut();
  const IntRect shown = reach.Intersection(ClipBounds());
  const RowWriter writer(mTarget, shown, ClipMask());
  const Sampler sampler(bitmap, part, toTarget);
  for (int y = shown.Top; y < shown.Bottom; ++y) {
    writer.Shade(shown.Left, y, shown.Width(), blending.Alpha, [&](int x, int count, Pixel* pixels) {
      sampler.Read(x, y, count, pixels);
      if (blending.Filter) FilterRow(pixels, count, *blending.Filter);
    });
  }
}

}  // namespace gfx
