/*
 * Turns shapes into FreeType contours of straight and cubic points, then renders them into runs of
 * equally covered pixels. Each shape goes through AddPoint, which appends to the points and their
 * kinds in step and widens the bounds, and ends with CloseContour. Rasterize lends these arrays to
 * FreeType, whose spans come back through DeliverSpans to the caller's sink. It changes nothing,
 * so one outline can be drawn again with another clip.
 */
#include "platform/gfx/outline.h"

#include <cmath>

#include FT_OUTLINE_H

namespace gfx {
namespace {

// FreeType's outline coordinates are 26.6 fixed point: 1.5 pixels become 96.
constexpr float kSubpixels = 64;
// How far along a side the control point of a cubic quarter circle lies.
constexpr float kQuarterCircle = 0.5522848F;

Point Toward(Point from, Point to, float share) {
  return {from.X + (to.X - from.X) * share, from.Y + (to.Y - from.Y) * share};
}

struct RasterJob {
  bool AntiAlias;
  const Outline::RunSink& Sink;
};

// Without anti-aliasing a pixel is all or nothing: coverage 126 is dropped, 127 is delivered as
// 255.
void DeliverSpans(int y, int count, const FT_Span* spans, void* context) {
  const auto& job = *static_cast<const RasterJob*>(context);
  for (const FT_Span& span : std::span(spans, count)) {
    if (job.AntiAlias) {
      job.Sink(span.x, y, span.len, span.coverage);
    } else if (span.coverage >= 127) {
      job.Sink(span.x, y, span.len, 255);
    }
  }
}

}  // namespace

// Control points widen the bounds too; a cubic never leaves the hull of its four points, so the
// curve stays inside.
void Outline::AddPoint(Point point, char kind) {
  const Point p = mTransform.Map(point);
  mPoints.push_back({Round(p.X * kSubpixels), Round(p.Y * kSubpixels)});
  mKinds.push_back(kind);
  mBounds = mBounds.Joined(IntRect::FromSize(Floor(p.X), Floor(p.Y), 1, 1));
}

// FreeType wants the index of a contour's last point, not a count: a first contour of four points
// ends at 3.
void Outline::CloseContour() { mContourEnds.push_back(static_cast<short>(mPoints.size() - 1)); }

void Outline::AddPolygon(std::span<const Point> corners) {
  if (corners.empty()) return;
  for (const Point corner : corners) AddPoint(corner);
  CloseContour();
}

void Outline::AddCorner(Point from, Point corner, Point to) {
  AddPoint(from);
  AddPoint(Toward(from, corner, kQuarterCircle), FT_CURVE_TAG_CUBIC);
  AddPoint(Toward(to, corner, kQuarterCircle), FT_CURVE_TAG_CUBIC);
  AddPoint(to);
}

// Runs along the top from the side at x = `near` to the one at `far`, which decides whether it fills or cuts.
void Outline::AddRoundContour(float near, float far, const Rect& rect, float radius) {
  if (rect.IsEmpty()) return;
  // At most half the shorter side: a 20 by 10 rectangle asked for radius 8 gets 5.
  const float dy = std::clamp(radius, 0.0F, std::min(rect.Width(), rect.Height()) / 2);
  // Swapped sides mirror the contour, so it winds the other way and cancels the surrounding shape
  // under FreeType's default non-zero fill.
  const float dx = near < far ? dy : -dy;
  AddCorner({near, rect.Top + dy}, {near, rect.Top}, {near + dx, rect.Top});
  AddCorner({far - dx, rect.Top}, {far, rect.Top}, {far, rect.Top + dy});
  AddCorner({far, rect.Bottom - dy}, {far, rect.Bottom}, {far - dx, rect.Bottom});
  AddCorner({near + dx, rect.Bottom}, {near, rect.Bottom}, {near, rect.Bottom - dy});
  CloseContour();
}

void Outline::AddRoundRect(const Rect& rect, float radius) { AddRoundContour(rect.Left, rect.Right, rect, radius); }

void Outline::CutRoundRect(const Rect& rect, float radius) { AddRoundContour(rect.Right, rect.Left, rect, radius); }

void Outline::AddStroke(std::span<const Point> points, float width) {
  const float half = width / 2;
  for (size_t i = 1; i < points.size(); ++i) {
    const Point a = points[i - 1];
    const Point b = points[i];
    const float length = std::sqrt((b.X - a.X) * (b.X - a.X) + (b.Y - a.Y) * (b.Y - a.Y));
    // Repeated points have no direction, and would divide by zero below.
    if (!(length > 0)) continue;
    const float nx = (b.Y - a.Y) * half / length;
    const float ny = (a.X - b.X) * half / length;
    // Winds as AddRoundRect does whichever way the segment points, so overlapping bands and joints
    // add up instead of cancelling.
    const Point band[] = {{a.X + nx, a.Y + ny}, {b.X + nx, b.Y + ny}, {b.X - nx, b.Y - ny}, {a.X - nx, a.Y - ny}};
    AddPolygon(band);
    if (i > 1 && width > 1) AddRoundRect(Rect{a.X, a.Y, a.X, a.Y}.Grown(half), half);
  }
}

void Outline::Rasterize(const IntRect& clip, bool antiAlias, const RunSink& sink) const {
  // The point limit also keeps the casts to short below in range; a larger outline draws nothing.
  if (!clip.Overlaps(mBounds) || mPoints.size() > FT_OUTLINE_POINTS_MAX) return;
  FT_Outline outline{};
  outline.n_contours = static_cast<short>(mContourEnds.size());
  outline.n_points = static_cast<short>(mPoints.size());
  outline.points = const_cast<FT_Vector*>(mPoints.data());
  outline.tags = const_cast<char*>(mKinds.data());
  outline.contours = const_cast<short*>(mContourEnds.data());

  const IntRect area = clip.Intersection(mBounds);
  RasterJob job{antiAlias, sink};
  FT_Raster_Params parameters{};
  // Direct mode hands spans to the callback instead of filling a bitmap, and the clip box counts
  // only with the clip flag.
  parameters.flags = FT_RASTER_FLAG_AA | FT_RASTER_FLAG_DIRECT | FT_RASTER_FLAG_CLIP;
  parameters.gray_spans = DeliverSpans;
  parameters.user = &job;
  parameters.clip_box = {area.Left, area.Top, area.Right, area.Bottom};
  FT_Outline_Render(FreeTypeLibrary(), &outline, &parameters);
}

Mask Outline::ToMask(const IntRect& clip, bool antiAlias) const {
  Mask mask(clip.Intersection(mBounds));
  Rasterize(mask.Area(), antiAlias,
            [&mask](int x, int y, int count, uint8_t coverage) { std::fill_n(mask.At(x, y), count, coverage); });
  return mask;
}

}  // namespace gfx
