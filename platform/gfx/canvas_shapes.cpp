// What a canvas draws with a paint: shapes, lines and text.
#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/gfx/canvas.h"
#include "platform/gfx/outline.h"
#include "platform/gfx/row_writer.h"
#include "platform/gfx/utf16.h"

namespace gfx {
namespace {

constexpr int kMaxBlurRadius = 128;

bool Blurs(const Paint& paint) { return paint.Blur.Radius > 0; }
BlurMask BlurOf(const Paint& paint) { return {std::min(paint.Blur.Radius, kMaxBlurRadius), paint.Blur.Style}; }

// A widget's glow is drawn again whenever the widget is, and blurring it costs more than the rest of the widget: the
// last few that are no larger than a row's are kept, each with all that its coverage depends on.
struct BlurredRoundRect {
  Rect Box;
  float Radius;
  Matrix Transform;
  IntRect Area;
  bool AntiAlias;
  BlurMask Blur;

  bool operator==(const BlurredRoundRect&) const = default;
};

struct KeptMask {
  BlurredRoundRect Shape;
  Mask Coverage;
};

constexpr size_t kKeptMasks = 4;
constexpr int64_t kLargestKeptMask = 256 * 1024;
std::vector<KeptMask> gKeptMasks;  // the one used last at the end

const Mask* FindKeptMask(const BlurredRoundRect& shape) {
  const auto kept = std::ranges::find(gKeptMasks, shape, &KeptMask::Shape);
  if (kept == gKeptMasks.end()) return nullptr;
  std::rotate(kept, kept + 1, gKeptMasks.end());
  return &gKeptMasks.back().Coverage;
}

void KeepMask(const BlurredRoundRect& shape, Mask& coverage) {
  const IntRect area = coverage.Area();
  if (int64_t{area.Width()} * area.Height() > kLargestKeptMask) return;
  if (gKeptMasks.size() == kKeptMasks) gKeptMasks.erase(gKeptMasks.begin());
  gKeptMasks.push_back({shape, std::move(coverage)});
}

// Puts a paint's colour or gradient on runs of pixels.
class Brush {
 public:
  Brush(const RowWriter& writer, const Paint& paint, const Matrix& transform)
      : mWriter(writer), mInk(Premultiply(paint.Ink)), mGradient(paint.Gradient) {
    if (HasGradient())
      mToGradient = Matrix::Translation(-mGradient.Center.X, -mGradient.Center.Y) * transform.Inverse();
  }

  void Run(int x, int y, int count, uint8_t coverage) const {
    if (IsPlain()) return BlendColor(mWriter.At(x, y), count, Scaled(mInk, coverage + 1));
    mWriter.Shade(x, y, count, coverage, [&](int from, int length, Pixel* pixels) { Shade(from, y, length, pixels); });
  }

  // Each row of `area` through the mask's coverage there. A glyph is a few short rows, so a plain colour goes
  // straight along them.
  void Rows(const IntRect& area, const Mask& mask, int dx, int dy) const {
    const uint8_t* coverage = mask.At(area.Left - dx, area.Top - dy);
    const int stride = mask.Area().Width();
    if (IsPlain()) {
      Pixel* pixels = mWriter.At(area.Left, area.Top);
      for (int y = area.Top; y < area.Bottom; ++y, coverage += stride, pixels += mWriter.Stride()) {
        BlendColor(pixels, area.Width(), mInk, coverage);
      }
      return;
    }
    for (int y = area.Top; y < area.Bottom; ++y, coverage += stride) {
      mWriter.Shade(area.Left, y, area.Width(), 255, [&](int from, int length, Pixel* pixels) {
        Shade(from, y, length, pixels);
        FadeRow(pixels, length, coverage + (from - area.Left));
      });
    }
  }

 private:
  bool HasGradient() const { return mGradient.Radius > 0; }
  bool IsPlain() const { return mWriter.IsUnmasked() && !HasGradient(); }

  void Shade(int x, int y, int count, Pixel* pixels) const {
    if (!HasGradient()) return SetRow(pixels, count, mInk);
    const Pixel edge = Premultiply(mGradient.Edge);
    for (int i = 0; i < count; ++i) {
      const Point p = mToGradient.Map({static_cast<float>(x + i) + 0.5F, static_cast<float>(y) + 0.5F});
      const float share = std::sqrt(p.X * p.X + p.Y * p.Y) / mGradient.Radius;
      pixels[i] = Mixed(mInk, edge, std::clamp(Round(share * 256), 0, 256));
    }
  }

  RowWriter mWriter;
  Pixel mInk;
  RadialGradient mGradient;
  Matrix mToGradient;
};

}  // namespace

void Canvas::FillArea(const IntRect& area, const Paint& paint) {
  const IntRect shown = area.Intersection(ClipBounds());
  const Brush brush({mTarget, shown, ClipMask()}, paint, mState.Transform);
  for (int y = shown.Top; y < shown.Bottom; ++y) brush.Run(shown.Left, y, shown.Width(), 255);
}

void Canvas::FillMask(const Mask& mask, int dx, int dy, const Paint& paint) {
  const IntRect shown = mask.Area().Moved(dx, dy).Intersection(ClipBounds());
  if (shown.IsEmpty()) return;
  Brush({mTarget, shown, ClipMask()}, paint, mState.Transform).Rows(shown, mask, dx, dy);
}

void Canvas::FillOutline(const Outline& outline, const Paint& paint) {
  if (Blurs(paint)) {
    const BlurMask blur = BlurOf(paint);
    return FillMask(outline.ToMask(ClipBounds().Grown(blur.Radius), paint.AntiAlias).Blurred(blur), 0, 0, paint);
  }
  const IntRect shown = outline.Bounds().Intersection(ClipBounds());
  const Brush brush({mTarget, shown, ClipMask()}, paint, mState.Transform);
  outline.Rasterize(shown, paint.AntiAlias,
                    [&brush](int x, int y, int count, uint8_t coverage) { brush.Run(x, y, count, coverage); });
}

void Canvas::Fill(Color color) { FillArea(ClipBounds(), {.Ink = color}); }

void Canvas::FillRoundRect(const Rect& rect, float radius, const Paint& paint) {
  if (rect.IsEmpty()) return;
  if (radius <= 0 && mState.Transform.KeepsAxes() && !Blurs(paint)) {
    const Rect mapped = mState.Transform.MapBounds(rect);
    if (!paint.AntiAlias || Rect::From(mapped.Rounded()) == mapped) return FillArea(mapped.Rounded(), paint);
  }
  if (Blurs(paint)) {
    const BlurMask blur = BlurOf(paint);
    const BlurredRoundRect shape{rect, radius, mState.Transform, ClipBounds().Grown(blur.Radius), paint.AntiAlias,
                                 blur};
    if (const Mask* kept = FindKeptMask(shape)) return FillMask(*kept, 0, 0, paint);
    Outline outline(mState.Transform);
    outline.AddRoundRect(rect, radius);
    Mask coverage = outline.ToMask(shape.Area, paint.AntiAlias).Blurred(blur);
    FillMask(coverage, 0, 0, paint);
    return KeepMask(shape, coverage);
  }
  Outline outline(mState.Transform);
  outline.AddRoundRect(rect, radius);
  FillOutline(outline, paint);
}

float Canvas::StrokeWidth(const Paint& paint) const {
  if (paint.StrokeWidth > 0) return paint.StrokeWidth;
  const float areaScale = std::abs(mState.Transform.Determinant());
  return areaScale > 0 ? 1 / std::sqrt(areaScale) : 0;
}

// Without anti-aliasing, a stroke of odd width on a pixel edge takes the pixel after the edge, not the two halves.
Matrix Canvas::StrokeTransform(const Paint& paint) const {
  const bool straddles = !paint.AntiAlias && (paint.StrokeWidth <= 0 || Round(paint.StrokeWidth) % 2 != 0);
  return straddles ? Matrix::Translation(0.5F, 0.5F) * mState.Transform : mState.Transform;
}

void Canvas::StrokeRoundRect(const Rect& rect, float radius, const Paint& paint) {
  const float half = StrokeWidth(paint) / 2;
  Outline outline(StrokeTransform(paint));
  outline.AddRoundRect(rect.Grown(half), radius > 0 ? radius + half : 0);
  outline.CutRoundRect(rect.Grown(-half), radius - half);
  FillOutline(outline, paint);
}

void Canvas::DrawLine(Point from, Point to, const Paint& paint) {
  const float half = StrokeWidth(paint) / 2;
  const auto [left, right] = std::minmax(from.X, to.X);
  const auto [top, bottom] = std::minmax(from.Y, to.Y);
  if (left == right) return FillRect({left - half, top, right + half, bottom}, paint);
  if (top == bottom) return FillRect({left, top - half, right, bottom + half}, paint);
  const Point ends[] = {from, to};
  DrawPolyline(ends, paint);
}

void Canvas::DrawPolyline(std::span<const Point> points, const Paint& paint) {
  Outline outline(StrokeTransform(paint));
  outline.AddStroke(points, StrokeWidth(paint));
  FillOutline(outline, paint);
}

void Canvas::DrawText(std::u16string_view text, Point pen, const Font& font, const Paint& paint) {
  while (font.Face && !text.empty()) {
    const Glyph& glyph = font.Face->GlyphOf(TakeCharacter(text), font.Size);
    DrawGlyph(glyph, pen, paint);
    pen.X += static_cast<float>(glyph.Advance) / kAdvanceUnitsPerPixel;
  }
}

void Canvas::DrawGlyph(const Glyph& glyph, Point pen, const Paint& paint) {
  if (Blurs(paint)) return DrawGlyph(glyph.Shape.Blurred(BlurOf(paint)), pen, paint);
  DrawGlyph(glyph.Shape, pen, paint);
}

void Canvas::DrawGlyph(const Mask& shape, Point pen, const Paint& paint) {
  const Matrix& transform = mState.Transform;
  if (transform.IsTranslation())
    return FillMask(shape, Round(pen.X + transform.X0), Round(pen.Y + transform.Y0), paint);

  // Turned or scaled text is rare, and goes the way of a picture.
  const IntRect area = shape.Area().Grown(1);
  Bitmap picture;
  if (!picture.Allocate(area.Width(), area.Height())) return;
  Canvas(picture).FillMask(shape, -area.Left, -area.Top, {.Ink = paint.Ink});
  const Point corner = PixelPoint(area.Left, area.Top);
  DrawMapped(picture, picture.Bounds(), transform * Matrix::Translation(pen.X + corner.X, pen.Y + corner.Y), {});
}

}  // namespace gfx
