#pragma once

#include <functional>
#include <span>
#include <vector>

#include "platform/gfx/freetype_library.h"
#include "platform/gfx/mask.h"

namespace gfx {

// Closed shapes, filled together by FreeType's rasteriser: where they overlap, a pixel is still painted once.
class Outline {
 public:
  // Takes `count` pixels from (x, y) that are all covered alike.
  using RunSink = std::function<void(int x, int y, int count, uint8_t coverage)>;

  // Every point added goes through the transform.
  explicit Outline(const Matrix& transform) : mTransform(transform) {}

  void AddPolygon(std::span<const Point> corners);
  void AddRoundRect(const Rect& rect, float radius);
  // Takes it out of a shape that surrounds it.
  void CutRoundRect(const Rect& rect, float radius);
  // With flat ends and round joints.
  void AddStroke(std::span<const Point> points, float width);

  IntRect Bounds() const { return mBounds; }
  void Rasterize(const IntRect& clip, bool antiAlias, const RunSink& sink) const;
  Mask ToMask(const IntRect& clip, bool antiAlias) const;

 private:
  void AddPoint(Point point, char kind = FT_CURVE_TAG_ON);
  void AddCorner(Point from, Point corner, Point to);
  void AddRoundContour(float near, float far, const Rect& rect, float radius);
  void CloseContour();

  Matrix mTransform;
  IntRect mBounds;
  std::vector<FT_Vector> mPoints;
  std::vector<char> mKinds;
  std::vector<short> mContourEnds;
};

}  // namespace gfx
